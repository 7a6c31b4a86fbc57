"""Keeps a small stock list and reports what runs low."""

from dataclasses import dataclass


@dataclass
class Item:
    name: str
    count: int
    minimum: int = 1


def low_stock(items):
    for item in items:
        if item.count < item.minimum:
            yield item.name


if __name__ == "__main__":
    stock = [Item("bolts", 3, 10), Item("nuts", 40)]
    for name in low_stock(stock):
        print(f"reorder {name}")
