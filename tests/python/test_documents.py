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


def tool_coefficients(tool, path, data_set):
    """F5 ... F11 of the document's data set as the tool fits it, or its message."""
    done = tool.run("transfit", "--document", str(path), "--data-set", str(data_set))
    if done.returncode != 0:
        return done.stderr.strip().rsplit(": ", 1)[-1]
    return [float(row.split(",")[1]) for row in done.stdout.splitlines()[1:]]


SET1 = solventsuite.transfit.fit()  # the worked example's 29 rows of data set 1
# (document keys over the worked example, data set): the tool and the window
# fit the rows the count counts, whatever follows them.
TRANSFIT_DOCUMENTS = {
    "20 of 29 rows counted": ({"count": 20}, 1),
    "count 267 counts 11 rows": ({"count": 267}, 1),
    "count past the rows": ({"count": 30}, 1),
    "count no integer": ({"count": "20.5"}, 1),
    "empty cell among the counted rows": ({"count": 20, "omega": [*SET1.omega[:15], ""]}, 1),
    "data set 2": ({"count": 25, "set2.d": SET1.D_cm2_s.tolist(), "set2.dconst": 1.2e-6, "set2.omega_g": 0.45}, 2),
}


@pytest.mark.parametrize("keys, data_set", TRANSFIT_DOCUMENTS.values(), ids=TRANSFIT_DOCUMENTS.keys())
def test_transfit_documents_fit_as_the_tool_fits_them(tool, tmp_path, keys, data_set):
    path = tmp_path / "mine.transfit"
    solventsuite.write_document(path, "transfit", keys)
    expected = tool_coefficients(tool, path, data_set)
    params = solventsuite.read_document(path)
    if isinstance(expected, str):
        with pytest.raises(ValueError) as raised:
            solventsuite.transfit.fit(**params, data_set=data_set)
        assert str(raised.value).rsplit(": ", 1)[-1] == expected
        return
    fit = solventsuite.transfit.fit(**params, data_set=data_set)
    assert fit.coefficients.tolist() == expected
    assert len(params["omega"]) == len(params[f"set{data_set}.d"]) == len(fit.omega)


def test_transfit_document_of_20_rows(tmp_path):
    path = tmp_path / "twenty.transfit"
    solventsuite.write_document(path, "transfit", {"count": 20})
    params = solventsuite.read_document(path)
    assert (params["count"], len(params["omega"]), len(params["set1.d"])) == (20, 20, 20)
    assert params["omega"] == SET1.omega[:20].tolist()
    assert round(solventsuite.transfit.fit(**params).F5, 2) == -821.27
