"""The examples of the module's docstrings and of the README's Python
section, run as doctests: the numbers and messages they show are the
module's own."""

import doctest
import inspect
import io
import os
import re

import numpy
import pytest

import solventsuite

README = os.path.join(os.path.dirname(__file__), "..", "..", "README.md")
FLAGS = doctest.ELLIPSIS | doctest.NORMALIZE_WHITESPACE


def public_docstring_tests():
    """The doctests of each public function and class, and of the public
    submodules' own."""
    finder = doctest.DocTestFinder()
    tests = []
    for module in (solventsuite, solventsuite.filmdry, solventsuite.transfit):
        for name in module.__all__:
            member = getattr(module, name)
            if not inspect.ismodule(member):
                tests += finder.find(member, f"{module.__name__}.{name}", globs={})
    return {test.name: test for test in tests if test.examples}


def readme_tests():
    """Each ```python block of the README as a doctest, its lines numbered
    as in the README."""
    with open(README, encoding="utf-8") as file:
        text = file.read()
    parser = doctest.DocTestParser()
    tests = {}
    for block in re.finditer(r"^```python\n(.*?)^```$", text, re.S | re.M):
        line = text.count("\n", 0, block.start(1))
        name = f"README.md line {line + 1}"
        tests[name] = parser.get_doctest(block.group(1), {}, name, README, line)
    return tests


def run(test, tmp_path, monkeypatch):
    """Runs `test` in a folder of its own (examples write documents) with
    numpy and solventsuite at hand, as a reader of help() has them."""
    monkeypatch.chdir(tmp_path)
    test.globs.update(numpy=numpy, np=numpy, solventsuite=solventsuite)
    out = io.StringIO()
    runner = doctest.DocTestRunner(optionflags=FLAGS)
    result = runner.run(test, out=out.write)
    assert result.failed == 0, out.getvalue()


DOCSTRINGS = public_docstring_tests()
READMES = readme_tests()


@pytest.mark.parametrize("name", DOCSTRINGS)
def test_docstring_examples(name, tmp_path, monkeypatch):
    run(DOCSTRINGS[name], tmp_path, monkeypatch)


@pytest.mark.parametrize("name", READMES)
def test_readme_examples(name, tmp_path, monkeypatch):
    # A block without >>> would run nothing: every one is written as a session.
    assert READMES[name].examples, f"{name}: write the block as >>> examples"
    run(READMES[name], tmp_path, monkeypatch)
