"""The result of a row function: the command line's table as numpy arrays."""


class Table(dict):
    """Rows computed at once: a dict of column names to numpy arrays.

    Columns carry the command line's names (``table["T_C"]`` or
    ``table.T_C``), inputs first, every array of the inputs' broadcast shape.
    ``status`` is ``""`` where the row was computed, otherwise the message the
    window shows for it; that row's results are NaN. It is an array of str
    objects (dtype object) in which every row with the same message holds the
    same str, so it takes 8 bytes a row however long the messages. ``ok`` is
    the rows with an empty status.

    As a dict, ``len(table)`` is its number of columns; ``table.rows`` is its
    number of rows (``len(table["status"])`` for one-dimensional inputs) and
    ``table.shape`` their shape. ``pandas.DataFrame(table)`` makes a frame of
    it for one-dimensional inputs.

    >>> t = solventsuite.phimix([0.1, 0.2], 0.1)
    >>> len(t), t.rows, len(t["w1"]), t.shape
    (10, 2, 2, (2,))
    """

    def __init__(self, program, names, columns, status):
        super().__init__(zip(names, columns))
        self["status"] = status
        self._program = program

    @classmethod
    def from_columns(cls, program, columns):
        """A table of ready columns, ``status`` among them."""
        table = cls.__new__(cls)
        dict.__init__(table, columns)
        table._program = program
        return table

    def __getattr__(self, name):
        try:
            return self[name]
        except KeyError:
            raise AttributeError(name) from None

    def __dir__(self):
        return [*super().__dir__(), *self]

    @property
    def ok(self):
        """True where the row was computed."""
        return self["status"] == ""

    @property
    def shape(self):
        """The inputs' broadcast shape."""
        return self["status"].shape

    @property
    def rows(self):
        """The number of rows: the size of the inputs' broadcast shape."""
        return self["status"].size

    def __repr__(self):
        columns = ", ".join(self)
        return f"<{self._program} table of shape {self.shape}: {columns}>"
