#!/usr/bin/python3
"""How long the page takes to show the main menu, in headless Chromium: a measurement to read,
not a test (nothing here passes or fails).

    /usr/bin/python3 tests/web/measure_start.py [PAGE_DIR] [--mbit 4] [--latency 150] [--runs 3]

Serves PAGE_DIR (build/web) as scripts/web/serve.py does and loads the page in a fresh profile
over a link throttled to MBIT Mbit/s each way with LATENCY ms of latency (0: no throttle). Each
run prints the seconds from the navigation to the game's first frame of the main menu: cold (an
empty cache), then warm (the same profile loaded again, once the page's service worker has its
copy of the build), then offline after that visit, and the bytes the cold load took off the wire.
"""

import argparse
import os
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "scripts", "web"))
sys.path.insert(0, HERE)

import serve  # noqa: E402
from browser_test import chromium  # noqa: E402
from selenium.common.exceptions import WebDriverException  # noqa: E402

FIRST_MENU_FRAME = """
  try { var d = JSON.parse(Module.blocksideQuery('dump'));
        return d.scene === 'Scene_MainMenu' && d.frame >= 1; } catch (e) { return false; }"""


def seconds_to_menu(driver, url, timeout=120):
    """Seconds to the first menu frame; nan when the page does not get there."""
    start = time.monotonic()
    try:
        driver.get(url)
    except WebDriverException:  # offline without a copy of the page
        return float("nan")
    while time.monotonic() - start < timeout:
        if driver.execute_script(FIRST_MENU_FRAME):
            return time.monotonic() - start
        time.sleep(0.02)
    return float("nan")


def wait_for_offline_copy(driver, timeout=20):
    """Until the page's service worker has the build's files (it starts a second after the game)."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if driver.execute_async_script("""var done = arguments[0];
            navigator.serviceWorker.getRegistration().then(r => done(!!(r && r.active)), () => done(false));"""):
            return
        time.sleep(0.2)


def throttle(driver, mbit, latency_ms, offline=False):
    rate = -1 if mbit <= 0 else mbit * 1e6 / 8
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
        "offline": offline, "latency": latency_ms, "downloadThroughput": rate, "uploadThroughput": rate})


def wire_bytes(driver):
    """Bytes the page's resources took on the wire (compressed sizes), from Resource Timing."""
    return driver.execute_script(
        "return performance.getEntriesByType('resource').reduce((n, e) => n + e.transferSize, 0)"
        " + performance.getEntriesByType('navigation').reduce((n, e) => n + e.transferSize, 0)")


def measure(page_dir, mbit, latency, runs):
    server = serve.serve(page_dir, 0)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}/"
    try:
        for run in range(runs):
            with tempfile.TemporaryDirectory() as profile:
                driver = chromium(profile)
                try:
                    throttle(driver, mbit, latency)
                    cold = seconds_to_menu(driver, url)
                    cold_bytes = wire_bytes(driver)
                    wait_for_offline_copy(driver)
                    warm = seconds_to_menu(driver, url)
                    throttle(driver, mbit, latency, offline=True)
                    offline = seconds_to_menu(driver, url, timeout=30)
                finally:
                    driver.quit()
            print(f"run {run + 1}: cold {cold:.2f} s ({cold_bytes / 1e6:.2f} MB on the wire), warm {warm:.2f} s, "
                  f"offline {offline:.2f} s", flush=True)
    finally:
        server.shutdown()
        server.server_close()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("page_dir", nargs="?", default=os.path.join(ROOT, "build", "web"))
    parser.add_argument("--mbit", type=float, default=4)
    parser.add_argument("--latency", type=float, default=150)
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    print(f"{args.page_dir} at {args.mbit:g} Mbit/s, {args.latency:g} ms latency", flush=True)
    measure(args.page_dir, args.mbit, args.latency, args.runs)


if __name__ == "__main__":
    main()
