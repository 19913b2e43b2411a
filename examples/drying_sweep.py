#!/usr/bin/python3
"""A drying study on a Dask cluster: oven temperature x air speed x film
thickness x initial solvent, each case a filmdry run to t_end, one CSV row a
case on standard output.

    examples/drying_sweep.py --scheduler tcp://10.0.0.5:8786 > study.csv
    examples/drying_sweep.py > study.csv          # the local cores

The air speed enters as the gas-side mass transfer coefficient k_gas [cm/s];
the other parameters are the worked example's, or those of --document.
"""

import argparse
import csv
import sys
import time

import numpy as np

from solventsuite import filmdry


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--scheduler", help="a running Dask scheduler, e.g. tcp://10.0.0.5:8786 (default: local cores)")
    parser.add_argument("--document", help="a .filmdry document for the parameters not swept")
    parser.add_argument("--t-end", type=float, default=600.0, help="length of each run [s] (default 600)")
    args = parser.parse_args()

    grid = {
        "t_air": np.arange(60.0, 121.0, 10.0),    # oven [degrees C]
        "k_gas": np.array([0.5, 1.3, 2.5]),       # air speed, as mass transfer [cm/s]
        "thickness": np.array([25.0, 50.0, 100.0]),  # wet film [um]
        "omega1": np.array([0.3, 0.5, 0.7]),      # initial solvent [-]
    }
    client = None
    if args.scheduler:
        from distributed import Client

        client = Client(args.scheduler)
        print(f"cluster: {sum(client.nthreads().values())} worker threads", file=sys.stderr)
    start = time.perf_counter()
    table = filmdry.sweep(grid, client=client, document_or_params=args.document, t_end=args.t_end)
    print(f"{len(table['status'])} cases in {time.perf_counter() - start:.1f} s", file=sys.stderr)
    writer = csv.writer(sys.stdout)
    writer.writerow(list(table))
    for row in zip(*table.values()):
        writer.writerow(["" if isinstance(v, float) and np.isnan(v) else v for v in row])


if __name__ == "__main__":
    main()
