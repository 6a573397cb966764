#!/usr/bin/env python3
"""Writes a collection of N made-up coins (18 lines each, CR LF) for the
end-to-end benchmarks. Usage: make_collection.py N FILE"""
import random
import sys

SERIES = ["Lincoln Wheat Cent", "Morgan Dollar", "Peace Dollar", "Buffalo Nickel", "Mercury Dime",
          "Walking Liberty Half", "Indian Head Cent", "Barber Quarter", "Standing Liberty Quarter"]
MINTS = ["P", "D", "S", "O", "CC"]
GRADES = ["G-4", "VG-8", "F-12", "VF-20", "EF-40", "AU-50", "MS-60", "MS-63", "MS-65"]


def main():
    count, path = int(sys.argv[1]), sys.argv[2]
    rng = random.Random(1)
    with open(path, "wb") as out:
        records = []
        for n in range(count):
            records.append("\r\n".join([
                rng.choice(SERIES), str(rng.randint(1850, 2020)), rng.choice(MINTS), rng.choice(GRADES),
                f"Description of coin {n}", "", f"${rng.randint(1, 5000):,}.{rng.randint(0, 99):02d}",
                f"{rng.randint(1, 4000)}.00", str(rng.randint(1, 900)), "Bought at a show", "", "", "", "", "",
                "", "", ""]))
            if len(records) == 10000:
                out.write(("\r\n".join(records) + "\r\n").encode())
                records = []
        if records:
            out.write(("\r\n".join(records) + "\r\n").encode())


main()
