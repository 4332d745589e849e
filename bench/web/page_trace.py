"""What the browser's main thread does from navigation to the board's first paint, from traces of
the game's page loaded twice in the benchmark's tab (its emulation and its marks in force): one of
the browser's timeline, whose times are the tab's own, and one with V8's sampling profiler
besides, which slows the page but tells which functions the time went to. Both are written to a
folder (timeline.json, profile.json) for Chromium's DevTools or Perfetto to open, and summed up:

- the main thread's tasks in that time, each by what it did, and its busy and idle time;
- of the profile's samples in that time, the share of the program's start, and inside it of the
  program's own WebAssembly and of each function of the page that it calls;
- the screen as the board's first frame left it (board.jpg), from the screenshots the timeline
  takes of the frames.

The traces go over a second DevTools connection to the tab, through trio-websocket (Debian's
python3-selenium brings it), since selenium hands back no DevTools events.
"""
import base64
import collections
import json
import os
import urllib.request

import trio
import trio_websocket

TIMELINE = ("devtools.timeline,disabled-by-default-devtools.timeline,blink.user_timing,loading,"
            "toplevel,v8,v8.wasm,blink,disabled-by-default-devtools.screenshot")
PROFILE = TIMELINE + ",disabled-by-default-v8.cpu_profiler"
# The time a trace goes on after the board's first paint, so that the frame it was painted in
# is whole in it.
AFTER = 0.5
# What a task did, by the longest of its events that has one of these names; a task with none
# of them is named by its own longest event.
DOINGS = [
    ("EvaluateScript", "evaluating a script"),
    ("ParseHTML", "parsing the page"),
    ("DocumentLoader::CommitNavigation", "committing the navigation"),
    ("WebFrameWidgetImpl::UpdateLifecycle", "a frame: style, layout, paint"),
    ("FireAnimationFrame", "animation-frame callbacks"),
    ("BlinkScheduler_PerformMicrotaskCheckpoint", "promise callbacks"),
    ("URLLoader::Context::OnReceivedResponse", "receiving a file"),
    ("ResourceReceivedData", "receiving a file"),
    ("TimerFire", "a timer"),
    ("FunctionCall", "a script's callback"),
]
SHORT = 2.0  # ms: tasks shorter than this are summed up together


class Connection:
    """A DevTools connection to one tab: commands, and the events that come while they run."""

    def __init__(self, socket):
        self.socket = socket
        self.sent = 0
        self.events = []

    async def call(self, method, params=None):
        self.sent += 1
        await self.socket.send_message(json.dumps({"id": self.sent, "method": method,
                                                   "params": params or {}}))
        while True:
            message = json.loads(await self.socket.get_message())
            if message.get("id") == self.sent:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"].get("message")))
                return message.get("result", {})
            self.events.append(message)

    async def until(self, event):
        while not any(e.get("method") == event for e in self.events):
            self.events.append(json.loads(await self.socket.get_message()))


async def traced_load(address, target, url, categories):
    """The trace events of one load of url in the tab (a DevTools target), until the board's
    first paint and AFTER; and the board's mark."""
    with urllib.request.urlopen("http://%s/json/list" % address) as answer:
        tab = next(t for t in json.load(answer) if t["id"] == target)
    async with trio_websocket.open_websocket_url(tab["webSocketDebuggerUrl"],
                                                 max_message_size=1 << 30) as socket:
        tab = Connection(socket)
        await tab.call("Tracing.start", {"categories": categories, "transferMode": "ReportEvents"})
        await tab.call("Page.navigate", {"url": url})
        with trio.fail_after(60):
            while not (await tab.call("Runtime.evaluate", {
                    "expression": "!!(window.__marks && window.__marks.board)",
                    "returnByValue": True}))["result"].get("value"):
                await trio.sleep(0.05)
        board = (await tab.call("Runtime.evaluate", {"expression": "window.__marks.board",
                                                     "returnByValue": True}))["result"]["value"]
        await trio.sleep(AFTER)
        await tab.call("Tracing.end")
        with trio.fail_after(60):
            await tab.until("Tracing.tracingComplete")
    events = [e for m in tab.events if m.get("method") == "Tracing.dataCollected"
              for e in m["params"]["value"]]
    return events, board


def navigation(events, url):
    """The main thread of the tab's page, and the time its navigation started (µs)."""
    for e in events:
        loading = e.get("args", {}).get("data", {}).get("documentLoaderURL")
        if e["name"] == "navigationStart" and loading == url:
            return (e["pid"], e["tid"]), e["ts"]
    raise RuntimeError("the trace has no navigation to %s" % url)


def tasks(events, thread, start, end):
    """The thread's top-level tasks from start to end (µs), each with the events inside it."""
    spans = sorted((e for e in events if (e.get("pid"), e.get("tid")) == thread and e.get("ph") == "X"
                    and "dur" in e and start <= e["ts"] < end), key=lambda e: (e["ts"], -e["dur"]))
    found = []
    for e in spans:
        if found and e["ts"] < found[-1][0]["ts"] + found[-1][0]["dur"]:
            found[-1][1].append(e)
        else:
            found.append((e, []))
    return found


def self_times(top, inside):
    """Each event name's time in the task, less the time of the events nested in it (µs)."""
    times = collections.Counter()
    stack = []
    for e in [top] + inside:
        while stack and stack[-1]["ts"] + stack[-1]["dur"] <= e["ts"]:
            stack.pop()
        if stack:
            times[stack[-1]["name"]] -= e["dur"]
        times[e["name"]] += e["dur"]
        stack.append(e)
    return times


def doing(top, inside):
    """What the task did, by the longest of its events that DOINGS knows."""
    known = dict(DOINGS)
    telling = [e for e in inside if e["name"] in known]
    if not telling:
        return max([top] + inside, key=lambda e: e["dur"])["name"]
    longest = max(telling, key=lambda e: e["dur"])
    script = longest.get("args", {}).get("data", {}).get("url", "")
    return known[longest["name"]] + (" (%s)" % os.path.basename(script) if script else "")


def timeline_summary(events, url, board):
    thread, start = navigation(events, url)
    paint = start + board * 1000
    found = [t for t in tasks(events, thread, start, paint + AFTER * 1e6) if t[0]["ts"] <= paint]
    end = found[-1][0]["ts"] + found[-1][0]["dur"] if found else paint
    lines = ["the main thread from navigation to the end of the board's first frame (%.1f ms):"
             % ((end - start) / 1000),
             "   at ms  took ms  doing (its longest parts by their own time)"]
    short = []
    for top, inside in found:
        took = top["dur"] / 1000
        if took < SHORT:
            short.append(took)
            continue
        parts = ", ".join("%s %.1f" % (n, t / 1000) for n, t in self_times(top, inside).most_common(3))
        lines.append("  %6.1f  %7.1f  %s (%s)"
                     % ((top["ts"] - start) / 1000, took, doing(top, inside), parts))
    busy = sum(t[0]["dur"] for t in found) / 1000
    lines.append("  %d shorter tasks, %.1f ms together; busy %.1f ms, idle %.1f ms"
                 % (len(short), sum(short), busy, (end - start) / 1000 - busy))
    whole = collections.Counter()
    for top, inside in found:
        whole += self_times(top, inside)
    lines.append("  by their own time in all the tasks: " + ", ".join(
        "%s %.1f" % (n, t / 1000) for n, t in whole.most_common(8)))
    return lines


def samples(events, thread):
    """The profile's samples on the thread: (time in µs, the frames from the leaf to the root)."""
    profiles = {}
    for e in events:
        if e["name"] == "Profile" and (e["pid"], e["tid"]) == thread:
            profiles[e["id"]] = {"time": e["args"]["data"]["startTime"], "nodes": {}}
    taken = []
    for e in events:
        if e["name"] != "ProfileChunk" or e.get("pid") != thread[0] or e.get("id") not in profiles:
            continue
        profile = profiles[e["id"]]
        data = e["args"]["data"]
        for node in data.get("cpuProfile", {}).get("nodes", []):
            profile["nodes"][node["id"]] = node
        for node, delta in zip(data.get("cpuProfile", {}).get("samples", []), data.get("timeDeltas", [])):
            profile["time"] += delta
            frames = []
            n = profile["nodes"].get(node)
            while n:
                frames.append(n["callFrame"])
                n = profile["nodes"].get(n.get("parent"))
            taken.append((profile["time"], frames))
    return taken


def called_by_program(frames):
    """What the sample was in: the function of the page the program called, the program's own
    code, a crossing between the two, or what the browser names the time (a collection of
    garbage, the browser's own work)."""
    for i, frame in enumerate(frames[:-1]):
        called = frames[i + 1]["functionName"] == "wasm-to-js"
        if called and not frame["functionName"].startswith(("invoke_", "dynCall_")):
            return frame["functionName"] or "(an unnamed function of the page)"
    leaf = frames[0]
    if leaf["functionName"].startswith(("wasm-to-js", "js-to-wasm")):
        return "crossings between the program and the page's script"
    if leaf.get("codeType") == "wasm":
        return "the program's own WebAssembly"
    return leaf["functionName"] or "(an unnamed function of the page)"


def profile_summary(events, url, board):
    thread, start = navigation(events, url)
    before = [frames for t, frames in samples(events, thread) if start <= t < start + board * 1000]
    if not before:
        return ["the profile has no samples before the board's first paint"]
    # emscripten's runtime enters the program's main through callMain.
    in_main = [any(f["functionName"] == "callMain" for f in frames) for frames in before]
    parts = collections.Counter(called_by_program(frames) for frames, i in zip(before, in_main) if i)
    rest = collections.Counter(frames[0]["functionName"] or "(the page's script, at its top)"
                               for frames, i in zip(before, in_main) if not i)
    share = 100 / len(before)
    lines = ["the profile (the page slowed by it: the board at %.0f ms), %d samples before the board's "
             "first paint: the program's start %.0f%% of them; in it, as shares of them all:"
             % (board, len(before), share * sum(in_main))]
    lines += ["  %5.1f%%  %s" % (share * n, name) for name, n in parts.most_common(10)]
    lines.append("  outside it: " + ", ".join("%s %.0f%%" % (n, share * c) for n, c in rest.most_common(5)))
    return lines


def first_frame(events, url, board):
    """The screenshot of the first frame shown after the board's mark (JPEG), or None."""
    _, start = navigation(events, url)
    shots = sorted((e["ts"], e["args"]["snapshot"]) for e in events
                   if e["name"] == "Screenshot" and e["ts"] >= start + board * 1000)
    return base64.b64decode(shots[0][1]) if shots else None


def trace(driver, page, folder, new_tab):
    """Traces two first visits to the page, each in a tab new_tab() puts in place of the driver's,
    writes them to the folder, prints what the main thread did before the board's first paint."""
    os.makedirs(folder, exist_ok=True)
    address = driver.capabilities["goog:chromeOptions"]["debuggerAddress"]
    url = "file://" + page
    for name, categories, summary in [("timeline", TIMELINE, timeline_summary),
                                      ("profile", PROFILE, profile_summary)]:
        new_tab()
        # Chromium's driver names a tab by its DevTools target.
        events, board = trio.run(traced_load, address, driver.current_window_handle, url, categories)
        with open(os.path.join(folder, name + ".json"), "w") as f:
            json.dump({"traceEvents": events}, f)
        print("\n".join(summary(events, url, board)))
        shot = first_frame(events, url, board) if name == "timeline" else None
        if shot:
            with open(os.path.join(folder, "board.jpg"), "wb") as f:
                f.write(shot)
    print("in %s: the traces, timeline.json and profile.json, and board.jpg, the screen at the "
          "board's first frame" % folder)
