"""Cases of a scenario from a table of set-ups (name -> dict): a set-up
that only some engines give says so under "only_on", as the mark
pytest.mark.only_on(...) of its case."""

import pytest


def cases(set_ups):
    return [pytest.param(name, marks=set_up.get("only_on", ()), id=name)
            for name, set_up in set_ups.items()]
