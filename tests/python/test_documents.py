"""read_document and write_document: the windows' files, read and written by
the document library the windows and the tool use."""

import os

import numpy as np
import pytest

import solventsuite

ROWS = {"phimix": solventsuite.phimix, "boilmix": solventsuite.boilmix, "freevol": solventsuite.freevol}


@pytest.mark.parametrize("program", ROWS)
def test_worked_example_documents_give_the_tools_figures(tool, examples, program):
    path = os.path.join(examples, f"worked-example.{program}")
    params = solventsuite.read_document(path)
    table = ROWS[program](**params)
    expected = tool.table(program, "--document", path)
    for name, cells in expected.items():
        if name != "status":
            assert np.array_equal(table[name].ravel(), cells, equal_nan=True), name


def test_written_document_reads_back_and_opens_in_the_tool(tool, tmp_path):
    path = tmp_path / "mine.boilmix"
    solventsuite.write_document(path, "boilmix", {"phi1": 0.3, "chi12": "0.95", "antoine_a1": 8.08097})
    params = solventsuite.read_document(path)
    assert (params["phi1"], params["chi12"], params["antoine_a1"]) == (0.3, 0.95, 8.08097)
    assert params["m1"] == 92.13  # the worked example's, kept
    assert "phi1 = 0.3" in path.read_text()
    table = solventsuite.boilmix(**params)
    assert table.T_C == tool.table("boilmix", "--document", str(path))["T_C"][0]


def test_arrays_and_texts():
    params = solventsuite.read_document(os.path.join(os.environ["SUITE_EXAMPLES_DIR"], "worked-example.transfit"))
    assert len(params["omega"]) == 29 and params["set2.dconst"] == ""
    assert params["save_file_name"] == "result.txt"


def test_refusals(tmp_path):
    bad = tmp_path / "bad.phimix"
    bad.write_text('program = "phimix"\nformat = 1\nc3 = 2\n')
    with pytest.raises(ValueError) as raised:
        solventsuite.read_document(bad)
    assert str(raised.value).startswith(f"{bad}:3:1: ")
    other = tmp_path / "other.phimix"
    other.write_text('program = "boilmix"\nformat = 1\n')
    with pytest.raises(ValueError, match="not for phimix"):
        solventsuite.read_document(other)
    assert solventsuite.read_document(other, program="boilmix") == {}
    with pytest.raises(ValueError, match="unknown key 'c3' for phimix"):
        solventsuite.write_document(tmp_path / "x.phimix", "phimix", {"c3": 1})
    with pytest.raises(OSError):
        solventsuite.write_document(tmp_path / "gone" / "x.phimix", "phimix", {})
    assert not (tmp_path / "x.phimix").exists()
