"""The result of a row function: the command line's table as numpy arrays."""

from collections.abc import Mapping


class Table(Mapping):
    """Rows computed at once, one numpy array a column.

    Columns carry the command line's names (``table["T_C"]`` or
    ``table.T_C``), inputs first, every array of the inputs' broadcast shape.
    ``status`` is ``""`` where the row was computed, otherwise the message the
    window shows for it; that row's results are NaN. It is an array of str
    objects (dtype object) in which every row with the same message holds the
    same str, so it takes 8 bytes a row however long the messages. ``ok`` is
    the rows with an empty status. A table is a mapping of column names to
    arrays, so ``pandas.DataFrame(table)`` works for one-dimensional inputs.
    """

    def __init__(self, program, names, columns, status):
        self._program = program
        self._columns = dict(zip(names, columns))
        self._columns["status"] = status

    @classmethod
    def from_columns(cls, program, columns):
        """A table of ready columns, ``status`` among them."""
        table = cls.__new__(cls)
        table._program = program
        table._columns = dict(columns)
        return table

    def __getitem__(self, name):
        return self._columns[name]

    def __iter__(self):
        return iter(self._columns)

    def __len__(self):
        return len(self._columns)

    def __getattr__(self, name):
        try:
            return self.__dict__["_columns"][name]
        except KeyError:
            raise AttributeError(name) from None

    def __dir__(self):
        return [*super().__dir__(), *self._columns]

    @property
    def ok(self):
        """True where the row was computed."""
        return self._columns["status"] == ""

    @property
    def shape(self):
        """The inputs' broadcast shape."""
        return self._columns["status"].shape

    def __repr__(self):
        columns = ", ".join(self._columns)
        return f"<{self._program} table of shape {self.shape}: {columns}>"
