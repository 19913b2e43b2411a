"""Long calls: Ctrl+C stops each within a second, a call that cannot get its
memory says so before computing, and statuses cost 8 bytes a row. Each runs
in a child Python, as a user's session would."""

import os
import signal
import subprocess
import sys
import textwrap
import time

import pytest

# How long a child may take to start its call, and to end once interrupted
# (Ctrl+C is to stop a call within a second: this leaves room for a loaded
# machine, and for the child's own exit).
START_LIMIT_S = 20.0
STOP_LIMIT_S = 2.0


def child_python(code):
    """`code` as a child's program: numpy and the module imported, on one
    processor, so that a call lasts as long on any machine, whatever its
    cores."""
    prelude = textwrap.dedent("""\
        import os, sys, time
        import numpy as np
        import solventsuite
        from solventsuite import filmdry
        os.sched_setaffinity(0, {min(os.sched_getaffinity(0))})
        """)
    return [sys.executable, "-c", prelude + textwrap.dedent(code)]


def threads_of(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("Threads:"):
                return int(line.split()[1])
    raise AssertionError("no thread count")


# (setup, call): each takes several seconds uninterrupted on one processor.
LONG_CALLS = {
    "boilmix rows": ("", "solventsuite.boilmix(np.full(10_000_000, 0.3), 0.3647)"),
    "transfit fit": ("omega = np.linspace(0.05, 0.4, 20_000_000); d = 1e-8 * np.exp(20 * omega)",
                     "solventsuite.transfit.fit(omega, d)"),
    "filmdry simulate": ("", "filmdry.simulate(times=np.linspace(0, 600, 3_000_000))"),
    "filmdry sweep": ("", "filmdry.sweep({'t_air': np.arange(60, 120, 0.01), 'thickness': np.arange(10, 100, 0.5)}, "
                          "max_cases=1_080_000)"),
    "filmdry fit_curve": ("curve = os.environ['SUITE_EXAMPLES_DIR'] + '/drying-curve.csv'",
                          "filmdry.fit_curve(curve, keys=['d0', 'k_gas', 'e', 'chi'])"),
}


@pytest.mark.parametrize("setup, call", LONG_CALLS.values(), ids=LONG_CALLS.keys())
def test_ctrl_c_stops_a_long_call(setup, call):
    child = subprocess.Popen(child_python(f"""
        # Python's own handler, even when the tests run with SIGINT ignored
        # (started in the background by a shell).
        import signal
        signal.signal(signal.SIGINT, signal.default_int_handler)
        {setup}
        print(open("/proc/self/status").read().split("Threads:")[1].split()[0], flush=True)
        try:
            {call}
            print("finished", flush=True)
        except KeyboardInterrupt:
            print("KeyboardInterrupt", flush=True)
            # Its workers are gone: the module computes as before.
            print(solventsuite.phimix(0.2, 0.1).w1 == solventsuite.phimix(0.2, 0.1).w1, flush=True)
        """), stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    try:
        threads = int(child.stdout.readline())
        # The call has started once its workers have: the child has more threads.
        deadline = time.monotonic() + START_LIMIT_S
        while threads_of(child.pid) <= threads:
            assert child.poll() is None, child.stderr.read()
            assert time.monotonic() < deadline, "the call started no worker"
            time.sleep(0.005)
        child.send_signal(signal.SIGINT)
        interrupted = time.monotonic()
        out, err = child.communicate(timeout=START_LIMIT_S)
        took = time.monotonic() - interrupted
    finally:
        if child.poll() is None:
            child.kill()
            child.communicate()
    assert out.split() == ["KeyboardInterrupt", "True"], err
    assert took < STOP_LIMIT_S


def run_limited(code, headroom):
    """Runs `code` in a child whose address space may grow by `headroom`
    bytes beyond what it has after the imports; its output's last line."""
    limit = textwrap.dedent(f"""
        import resource
        size = int(open("/proc/self/status").read().split("VmSize:")[1].split()[0]) * 1024
        resource.setrlimit(resource.RLIMIT_AS, (size + {headroom}, resource.getrlimit(resource.RLIMIT_AS)[1]))
        """)
    done = subprocess.run(child_python(limit + textwrap.dedent(code)), capture_output=True, text=True, timeout=60)
    assert done.returncode == 0, done.stderr
    return done.stdout.strip().splitlines()[-1]


GIB = 2**30

# (call, rows): results far beyond the child's 1 GiB, from inputs of a few
# hundred kB broadcast against each other.
TOO_LARGE = {
    "boilmix": ("solventsuite.boilmix(np.full((20_000, 1), 0.3), np.full((1, 20_000), 0.3647))", "400,000,000"),
    "freevol": ("solventsuite.freevol(np.full((20_000, 1), 50.0), np.linspace(0.1, 0.5, 30_000))", "600,000,000"),
}


@pytest.mark.parametrize("call, rows", TOO_LARGE.values(), ids=TOO_LARGE.keys())
def test_a_call_too_large_for_memory_says_so_before_computing(call, rows):
    # Computed, these rows would take minutes on one processor.
    message = run_limited(f"""
        start = time.monotonic()
        try:
            {call}
            print("computed")
        except MemoryError as e:
            print(round(time.monotonic() - start, 3), e)
        """, GIB)
    took, _, text = message.partition(" ")
    assert float(took) < 1.0, message
    assert f"{rows} rows need " in text and " bytes)" in text, text


def test_statuses_take_8_bytes_a_row():
    # Two million rows, one in a thousand with a message of 73 characters:
    # as fixed-width text that column alone took 584 MB, above the child's
    # room; as shared str objects it takes 16 MB.
    message = run_limited("""
        phi1, phi2 = np.full(2_000_000, 0.3), np.full(2_000_000, 0.3647)
        phi1[::1000] = phi2[::1000] = 0.0  # no solvent: no bubble temperature
        status = solventsuite.boilmix(phi1, phi2).status
        distinct = {id(text): text for text in status}
        size = status.nbytes + sum(sys.getsizeof(text) for text in distinct.values())
        print(status.size, size / status.size, len(distinct), (status == "").sum())
        """, 512 * 2**20)
    rows, per_row, distinct, computed = message.split()
    assert int(rows) == 2_000_000 and int(computed) == 1_998_000
    assert int(distinct) == 2  # "" and the message, each one str
    assert float(per_row) < 8.01
