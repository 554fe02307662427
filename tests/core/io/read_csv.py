#!/usr/bin/env python3
# Reads a CSV file with Python's csv module and prints its rows for the
# export test: fields separated by 0x1F, rows ended by 0x1E, UTF-8.
import csv
import sys

with open(sys.argv[1], newline="", encoding="utf-8", errors="strict") as f:
    for row in csv.reader(f, strict=True):
        sys.stdout.write("\x1f".join(row) + "\x1e")
