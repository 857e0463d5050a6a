"""(to be built)"""


def panels():
    return []


def fields():
    return {}
