"""What the tests share: the built command-line tool, run as a user runs it,
and its CSV read back as numbers."""

import csv
import io
import os
import subprocess

import pytest


class Tool:
    def __init__(self, path):
        self.path = path

    def run(self, *args, rows=None):
        """Runs the tool; rows (pairs of numbers) go to its standard input as
        CSV, each number as the shortest text that reads back to it."""
        text = None
        if rows is not None:
            text = "".join(f"{a!r},{b!r}\n" for a, b in rows)
            args = (*args, "-")
        return subprocess.run([self.path, *args], input=text, capture_output=True, text=True, check=False)

    def table(self, *args, rows=None):
        """The tool's CSV as a dict of columns: numbers as floats (an empty
        cell NaN), the status as text."""
        done = self.run(*args, rows=rows)
        assert done.returncode in (0, 3), done.stderr
        reader = csv.reader(io.StringIO(done.stdout))
        header = next(reader)
        columns = {name: [] for name in header}
        for row in reader:
            for name, cell in zip(header, row):
                columns[name].append(cell if name == "status" else float(cell) if cell else float("nan"))
        return columns

    def error(self, *args):
        """The message of a run that fails, without "solventsuite: "."""
        done = self.run(*args)
        assert done.returncode in (1, 2, 3), done.stdout
        line = done.stderr.strip().splitlines()[-1]
        return line.removeprefix("solventsuite: ")


@pytest.fixture(scope="session")
def tool():
    return Tool(os.environ.get("SOLVENTSUITE_TOOL", "solventsuite"))


@pytest.fixture(scope="session")
def examples():
    return os.environ["SUITE_EXAMPLES_DIR"]
