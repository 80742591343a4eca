#!/usr/bin/env python3
"""Sets the figures of a benchmark run against their baselines and targets.

Reads the Google Benchmark JSON files of one run of scripts/bench.sh and prints one table (or,
with --json, one JSON document) with, for each figure, the measured value, the baseline measured
in the same run, their ratio and the target. Each value is the median of its repetitions (in
smoke mode, the one run). Exits with status 1 when a benchmark reported an error.
"""
import argparse
import json
import os
import sys


def load(paths):
    values, errors, context = {}, [], {}
    for path in paths:
        if os.path.getsize(path) == 0:
            continue  # a program none of whose benchmarks was asked for
        with open(path) as file:
            document = json.load(file)
        context = document.get("context", context)
        for entry in document["benchmarks"]:
            name = entry.get("run_name", entry["name"]).split("/iterations:")[0]
            if entry.get("error_occurred"):
                errors.append(f"{name}: {entry.get('error_message', 'error')}")
                continue
            if entry["run_type"] == "aggregate" and entry.get("aggregate_name") != "median":
                continue
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[entry.get("time_unit", "ms")]
            value = {"ms": entry["real_time"] * scale}
            for key, number in entry.items():
                if key.endswith(("_ms", "_mb", "_percent")) or key in ("pages", "row_insertions"):
                    value[key] = number
            values[name] = value
    return values, errors, context


# How far apart two medians of the same start-up may lie from one run to the next.
growth_noise = 0.05


def figures(values):
    """The rows of the table: (figure, measured, baseline, ratio, target, met, unit)."""
    rows = []

    def get(name, key="ms"):
        return values.get(name, {}).get(key)

    def against(label, measured, baseline, limit, unit="ms", judged=True):
        ratio = measured / baseline if measured is not None and baseline else None
        met = None if not judged or ratio is None else ratio <= limit
        rows.append((label, measured, baseline, ratio, f"≤ {limit:g}× baseline", met, unit))

    def absolute(label, measured, limit, unit="ms", strict=False):
        met = None if measured is None else (measured < limit if strict else measured <= limit)
        target = f"{'<' if strict else '≤'} {limit:g} {unit}"
        rows.append((label, measured, None, None, target, met, unit))

    bare = get("sweep/bare_sqlite")
    against("1. Sweep, 10% of the notes expired (with checkpoint) vs bare transaction",
            get("sweep/store"), bare, 2)
    against("1a. Sweep without the checkpoint's share vs bare transaction",
            get("sweep/store", "without_checkpoint_ms"), bare, 2, judged=False)
    against("1b. Sweep (with checkpoint) vs bare transaction + checkpoint",
            get("sweep/store"), get("sweep/bare_sqlite_with_checkpoint"), 2, judged=False)
    against("1c. Sweep with synchronisation on (versions kept; what holds the window) vs off",
            get("sweep/store_sync_on"), get("sweep/store"), 2)
    against("1c. ... until the notes' files are gone from the synced folder too",
            get("sweep/store_sync_on", "files_gone_ms"), get("sweep/store"), 2, judged=False)
    absolute("2. Empty sweep (the one every minute)", get("empty_sweep/store"), 1)
    absolute("2. Empty sweep looking through every note (the first after start)",
             get("empty_sweep/first"), 1)

    empty = get("startup/0")
    counts = sorted(int(name.split("/")[1]) for name in values
                    if name.startswith("startup/") and name != "startup/0")
    for count in counts:
        against(f"3. Start-up to first paint, {count:,} notes vs empty store",
                get(f"startup/{count}"), empty, 3, judged=(count == 100_000))
    for smaller, larger in zip(counts, counts[1:]):
        grown, base = get(f"startup/{larger}"), get(f"startup/{smaller}")
        if None in (grown, base, empty):
            continue
        # Linear growth: the time beyond the empty start grows at most as the number of notes,
        # give or take the run-to-run noise of a median of whole processes (a few per cent).
        growth = (grown - empty) / max(base - empty, 1e-9)
        rows.append((f"3. Start-up growth beyond the empty start, {smaller:,} → {larger:,} notes",
                     grown - empty, base - empty, growth,
                     f"≤ {larger // smaller}× (linear) +{growth_noise:.0%}",
                     # Below 100,000 notes the time beyond the empty start is within the noise.
                     growth <= larger / smaller * (1 + growth_noise) if smaller >= 100_000
                     else None, "ms"))

    against("4. Composer save to the row painted vs bare insert + commit",
            get("composer_save/store"), get("composer_save/bare_sqlite"), 2)
    # The store's share alone: what the bare transaction does, with the records and the list
    # model kept up to date, but nothing painted.
    against("4a. Composer save, the store's share (insert, save, list model) vs bare insert",
            get("composer_save/context"), get("composer_save/bare_sqlite"), 2, judged=False)
    info = lambda label, value: rows.append((label, value, None, None, "", None, "ms"))
    if get("composer_save/store") is not None:
        info("4. ... of which from the click to the save committed and the sheet closed",
             get("composer_save/store", "until_saved_ms"))
        info("4. ... and then to the list painted", get("composer_save/store", "until_painted_ms"))
        info("4. ... which includes the list view laying out every row anew",
             get("composer_save/store", "list_layout_ms"))
    insertions = get("composer_save/store", "row_insertions")
    if insertions is not None:
        rows.append(("4. Row insertions the list model emits per save", insertions, None, None,
                     "= 1", insertions == 1, ""))
    absolute("5. Keystroke in a 1 MB note", get("keystroke_1mb/store"), 1)
    absolute("5. ... of which the list rule, assignment and notification",
             get("keystroke_1mb/store", "notification_ms"), 1)
    against("5. Automatic save of the 1 MB note vs bare update + commit",
            get("autosave_1mb/store"), get("autosave_1mb/bare_sqlite"), 2)

    memory = sorted((int(name.split("/")[1]), name) for name in values if name.startswith("memory/"))
    if len(memory) >= 2:
        empty_mb = get(memory[0][1], "resident_mb")
        full_mb = get(memory[-1][1], "resident_mb")
        text_mb = get(memory[-1][1], "text_mb")
        ratio = (full_mb - empty_mb) / text_mb if text_mb else None
        rows.append((f"6. Resident size, {memory[-1][0]:,} notes of 200 bytes vs empty store "
                     f"(ratio: growth / {text_mb:g} MB of text)", full_mb, empty_mb, ratio,
                     "≤ 1.5× text", None if ratio is None else ratio <= 1.5, "MB"))

    for platform, label in (("offscreen", "offscreen"), ("xvfb", "on a real X display (Xvfb)")):
        app, bare = f"whole_process/{platform}/application", f"whole_process/{platform}/bare_window"
        judged = platform == "xvfb"
        against(f"9. Empty start {label}, window painted (the launch screen) vs a bare window",
                get(app, "window_ms"), get(bare, "window_ms"), 2, judged=False)
        against(f"9. Empty start {label}, main screen painted vs a bare window",
                get(app, "first_paint_ms"), get(bare, "first_paint_ms"), 2, judged=False)
        against(f"9. Empty start {label}, idle vs a bare window",
                get(app, "idle_ms"), get(bare, "idle_ms"), 2, judged=judged)
        rows.append((f"9. Empty start {label}, resident (bare window: {number(get(bare, 'resident_mb'), 'MiB')})",
                     get(app, "resident_mb"), get(bare, "resident_mb"),
                     None if not get(bare, "resident_mb") or get(app, "resident_mb") is None
                     else get(app, "resident_mb") / get(bare, "resident_mb"),
                     "≤ 50 MiB" if judged else "",
                     None if not judged or get(app, "resident_mb") is None
                     else get(app, "resident_mb") <= 50, "MiB"))

    without, window = "idle/without_window", "idle/window"
    if get(without, "resident_mb") is not None:
        rows.append(("11. Without the window, 10,000 notes: idle, % of a core over a minute",
                     get(without, "cpu_percent"), get(window, "cpu_percent"), None,
                     "≤ 1%", get(without, "cpu_percent") <= 1, "%"))
        against("11. Without the window, 10,000 notes: resident size vs with the window",
                get(without, "resident_mb"), get(window, "resident_mb"), 1, unit="MB")

    absolute("7. Scrolling the main list, slowest page", get("scrolling/slowest_page"), 16,
             strict=True)
    absolute("7. ... median page", get("scrolling/slowest_page", "median_page_ms"), 16,
             strict=True)
    absolute("10. Synchronisation: a save on one computer to the note on the other (loopback)",
             get("sync/save_to_row"), 2000)
    first = "sync/first_sync"
    if get(first) is not None:
        info("10. First sync of 10,000 notes to a new computer", get(first))
        rows.append(("10. ... resident: the program holding both applications / one Syncthing",
                     get(first, "app_mb"), get(first, "syncthing_mb"), None, "", None, "MB"))
        for key, label in (("idle_app_cpu_percent", "one application"),
                           ("idle_syncthing_cpu_percent", "one Syncthing")):
            value = get(first, key)
            rows.append((f"10. Idle with synchronisation on, {label}, % of a core over a minute",
                         value, None, None, "≤ 1%", None if value is None else value <= 1, "%"))
    against("10. Start-up to the main screen, 10,000 notes, synchronisation on vs off",
            get("sync/startup_on"), get("sync/startup_off"), 1.1)
    for name, label in (("expiration_options", "expiration options list"),
                        ("expiration_option_editor", "expiration option editor"),
                        ("color_options", "colour options list"),
                        ("color_option_editor", "colour option editor")):
        absolute(f"8. Opening the {label}", get(f"settings/{name}"), 16)
    return rows


def number(value, unit):
    if value is None:
        return "—"
    if unit == "ms":
        return f"{value:.3f} ms" if value < 10 else f"{value:.1f} ms"
    if unit in ("MB", "MiB"):
        return f"{value:.1f} {unit}"
    if unit == "%":
        return f"{value:.2f}%"
    return f"{value:g}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--json", action="store_true")
    parser.add_argument("--smoke", action="store_true", help="small data, times not judged")
    parser.add_argument("files", nargs="+")
    arguments = parser.parse_args()
    values, errors, context = load(arguments.files)
    rows = figures(values)
    if arguments.smoke:
        rows = [row[:5] + (None,) + row[6:] for row in rows]
    load_average = context.get("load_avg", [])
    if arguments.json:
        json.dump({
            "date": context.get("date"),
            "cores": os.cpu_count(),
            "load_average": load_average,
            "smoke": arguments.smoke,
            "errors": errors,
            "figures": [{"figure": f, "measured": m, "baseline": b, "ratio": r, "target": t,
                         "met": met, "unit": u} for f, m, b, r, t, met, u in rows],
            "benchmarks": values,
        }, sys.stdout, indent=2, ensure_ascii=False)
        print()
    else:
        header = ("Figure", "Measured", "Baseline", "Ratio", "Target", "Met")
        table = [header] + [
            (f, number(m, u), number(b, u), "—" if r is None else f"{r:.2f}×", t,
             "—" if met is None else ("yes" if met else "NO"))
            for f, m, b, r, t, met, u in rows]
        widths = [max(len(row[i]) for row in table) for i in range(len(header))]
        for index, row in enumerate(table):
            print("  ".join(cell.ljust(width) if i == 0 else cell.rjust(width)
                            for i, (cell, width) in enumerate(zip(row, widths))).rstrip())
            if index == 0:
                print("  ".join("-" * width for width in widths))
        print()
        print(f"{context.get('date', '')}, {os.cpu_count()} cores, load average "
              f"{' '.join(f'{x:.2f}' for x in load_average)} when the last program started"
              + ("; smoke run: small data, times not judged" if arguments.smoke else ""))
        for error in errors:
            print(f"error: {error}")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
