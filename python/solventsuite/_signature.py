"""Signatures and parameter lists made from a program's document keys, so
that keyword names, units and defaults are the documents' own."""

import inspect

from . import _core


def document_keys(program):
    """(key, cells, unit, preset) of each key of the program's documents."""
    return _core.document_keys(program)


def parameter_lines(keys, descriptions):
    """The Parameters section of a docstring: each keyword of `descriptions`
    in its order, with its default (the worked example), meaning and unit."""
    lines = []
    units = {key: (unit, preset) for key, _cells, unit, preset in keys}
    for key in descriptions:
        unit, preset = units[key]
        lines.append(f"{key} : default {preset!r}")
        lines.append(f"    {descriptions[key]} {unit}")
    return "\n".join(lines)


def signature(positional, keyword):
    """A signature of (name, default) pairs, `positional` ones first."""
    kind = inspect.Parameter
    return inspect.Signature(
        [kind(n, kind.POSITIONAL_OR_KEYWORD, default=d) for n, d in positional]
        + [kind(n, kind.KEYWORD_ONLY, default=d) for n, d in keyword]
    )
