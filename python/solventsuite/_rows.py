"""phimix, boilmix and freevol: numpy arrays in, a Table out."""

from . import _core
from ._docs import ROW_DOCS
from ._signature import document_keys, parameter_lines, signature
from ._table import Table


def _row_function(program, compute):
    keys = document_keys(program)
    presets = {key: preset for key, _cells, _unit, preset in keys}
    doc = ROW_DOCS[program]
    first, second = doc["inputs"]

    def function(*args, **params):
        if len(args) > 2:
            raise TypeError(f"{program}() takes at most 2 positional arguments ({len(args)} given)")
        inputs = list(args)
        for position, key in enumerate((first, second)):
            if key in params:
                if position < len(args):
                    raise TypeError(f"{program}() got multiple values for argument '{key}'")
                inputs.append(params.pop(key))
            elif position >= len(args):
                inputs.append(presets[key])
        return Table(program, *compute(inputs[0], inputs[1], params))

    function.__name__ = function.__qualname__ = program
    function.__module__ = "solventsuite"
    names = doc.get("names", {})
    options = doc.get("options", {})
    function.__signature__ = signature(
        [(key, presets[key]) for key in (first, second)],
        [(key, None) for key in names]
        + [(key, default) for key, (default, _text) in options.items()]
        + [(key, presets[key]) for key, *_ in keys if key not in (first, second)],
    )
    name_lines = "".join(f"\n{key} : default None\n    {text}" for key, text in names.items())
    option_lines = "".join(f"\n{key} : default {default!r}\n    {text}" for key, (default, text) in options.items())
    function.__doc__ = doc["text"].replace("{parameters}", parameter_lines(keys, doc["keys"]) + name_lines + option_lines)
    return function


phimix = _row_function("phimix", _core.phimix)
boilmix = _row_function("boilmix", _core.boilmix)
freevol = _row_function("freevol", _core.freevol)
