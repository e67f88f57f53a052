"""A private desktop for one Orca run: its own D-Bus session bus, X server, window manager,
AT-SPI bus, speech-dispatcher with espeak-ng on a silent ALSA device, and Orca with its own
settings folder, whose debug log tells what it speaks.

Nothing of the user's is touched: HOME and the XDG folders point into a temporary folder, and
every process started here is ended by its own process group when the session closes.
"""

import os
import pty
import re
import shutil
import signal
import subprocess
import tempfile
import threading
import time
import tty


class SetupError(Exception):
    pass


def wait_until(condition, timeout, what):
    """Polls condition() until it gives a true value or timeout seconds have passed."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise SetupError("timed out after %.0f s waiting for %s" % (timeout, what))
        time.sleep(0.1)


# One spoken utterance in Orca's debug log, as Orca 43 to 48 write it:
#   12:34:56.789012 - SPEECH OUTPUT: 'Back push button' {acss}
# A line break inside the text continues on the next lines, indented by 18 spaces.
_SPEECH_START = "SPEECH OUTPUT: '"
_SPEECH_END = re.compile(r"'(?: voice=\S+)?\s*(?:\[.*\]|\{.*\}|ACSS.*|None)?\s*$", re.DOTALL)


class SpeechLog:
    """Reads Orca's debug log while Orca writes it.

    Orca opens its debug file with Python's open(), which buffers a file by blocks but a
    terminal by lines. The log is given a pseudo-terminal as its file, so every line
    arrives as soon as Orca has written it.
    """

    def __init__(self, copy_path):
        self._master, self._slave = pty.openpty()
        tty.setraw(self._slave)  # no "\r\n" translation, no echo
        self.path = os.ttyname(self._slave)
        self._copy = open(copy_path, "wb")
        self._lock = threading.Lock()
        self._pending = b""
        self._record = None
        self._utterances = []
        self._thread = threading.Thread(target=self._read, daemon=True)
        self._thread.start()

    def _read(self):
        while True:
            try:
                chunk = os.read(self._master, 65536)
            except OSError:
                break
            if not chunk:
                break
            self._copy.write(chunk)
            self._copy.flush()
            with self._lock:
                self._pending += chunk
                *lines, self._pending = self._pending.split(b"\n")
                for line in lines:
                    self._take(line.decode("utf-8", "replace"))

    def _take(self, line):
        if self._record is not None and line.startswith(" " * 18):
            self._record += "\n" + line[18:]
            return
        self._finish()
        at = line.find(_SPEECH_START)
        if at >= 0:
            self._record = line[at + len(_SPEECH_START):]
            # Most utterances end on their own line; close them now so that a wait
            # sees them without waiting for the next line.
            if _SPEECH_END.search(self._record):
                self._finish()

    def _finish(self):
        if self._record is None:
            return
        match = _SPEECH_END.search(self._record)
        text = self._record[: match.start()] if match else self._record
        self._utterances.append(text)
        self._record = None

    def mark(self):
        """Where the log stands now: the number of utterances so far."""
        with self._lock:
            return len(self._utterances)

    def since(self, mark):
        with self._lock:
            return list(self._utterances[mark:])

    def close(self):
        for fd in (self._slave, self._master):
            try:
                os.close(fd)
            except OSError:
                pass
        self._thread.join(2)
        self._copy.close()


def _asound_null():
    # ALSA's default device discards every sound: speech runs as it would with a sound card.
    return "pcm.!default { type null }\nctl.!default { type hw card 0 }\n"


def _speechd_conf(log_dir):
    return (
        'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
        'DefaultModule espeak-ng\n'
        'AudioOutputMethod "alsa"\n'
        'LogLevel 3\n'
        'LogDir "%s"\n' % log_dir
    )


class Desktop:
    """Starts and stops the private desktop. Use as a context manager."""

    def __init__(self, language, keep=False):
        self.language = language
        self.keep = keep
        self.root = tempfile.mkdtemp(prefix="kelvarin-orca-")
        self._processes = []  # (name, Popen), each the leader of its own process group
        self.env = None
        self.speech = None

    def path(self, *parts):
        return os.path.join(self.root, *parts)

    # --- starting -----------------------------------------------------------------------

    def __enter__(self):
        try:
            self._start()
        except SetupError as error:
            # Say what the programs that did start wrote, before their folder goes.
            tails = []
            for name, _ in self._processes:
                text = self.log(name).strip()
                if text:
                    tails.append("--- %s:\n%s" % (name, "\n".join(text.splitlines()[-15:])))
            self.close()
            raise SetupError("\n".join([str(error)] + tails)) from None
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def _start(self):
        home = self.path("home")
        runtime = self.path("runtime")
        for folder in (home, runtime, self.path("orca"), self.path("speechd", "modules"),
                       self.path("speechd-log"), self.path("bin")):
            os.makedirs(folder, exist_ok=True)
        os.chmod(runtime, 0o700)
        with open(os.path.join(home, ".asoundrc"), "w") as f:
            f.write(_asound_null())
        with open(self.path("speechd", "speechd.conf"), "w") as f:
            f.write(_speechd_conf(self.path("speechd-log")))
        shutil.copy("/etc/speech-dispatcher/modules/espeak-ng.conf", self.path("speechd", "modules"))

        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("QT_", "XDG_", "GTK_", "DBUS_", "AT_SPI", "SPEECHD_"))
               and k not in ("DISPLAY", "WAYLAND_DISPLAY", "NO_AT_BRIDGE", "LANG", "LANGUAGE",
                             "LC_ALL", "LC_MESSAGES", "XAUTHORITY", "BROWSER", "SESSION_MANAGER")}
        env.update({
            "HOME": home,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "XDG_STATE_HOME": os.path.join(home, ".local", "state"),
            "XDG_RUNTIME_DIR": runtime,
            "LANG": "C.UTF-8",
            "LANGUAGE": self.language,
            "XDG_SESSION_TYPE": "x11",
        })
        self.env = env

        self._start_bus()
        self._start_x()
        self._start_speech()
        self._start_orca()

    def _spawn(self, name, argv, **kwargs):
        log = open(self.path(name + ".log"), "wb")
        process = subprocess.Popen(argv, env=kwargs.pop("env", self.env), stdin=subprocess.DEVNULL,
                                   stdout=kwargs.pop("stdout", log), stderr=subprocess.STDOUT,
                                   start_new_session=True, **kwargs)
        log.close()
        self._processes.append((name, process))
        return process

    def _start_bus(self):
        # A session bus of our own; the AT-SPI bus is started on it by D-Bus activation.
        read, write = os.pipe()
        self._spawn("dbus", ["dbus-daemon", "--session", "--nofork", "--print-address=%d" % write],
                    pass_fds=(write,))
        os.close(write)
        with os.fdopen(read) as pipe:
            address = pipe.readline().strip()
        if not address:
            raise SetupError("dbus-daemon gave no address (see %s)" % self.path("dbus.log"))
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def _start_x(self):
        read, write = os.pipe()
        self._spawn("xvfb", ["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24",
                             "-nolisten", "tcp"], pass_fds=(write,))
        os.close(write)
        with os.fdopen(read) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise SetupError("Xvfb did not start (see %s)" % self.path("xvfb.log"))
        self.env["DISPLAY"] = ":" + number
        self._spawn("openbox", ["openbox", "--sm-disable"])
        wait_until(lambda: "window id" in self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]),
                   20, "openbox to manage the screen")

    def _start_speech(self):
        self._spawn("speechd", ["speech-dispatcher", "--run-single", "--timeout", "0",
                                "--config-dir", self.path("speechd")])
        socket = os.path.join(self.env["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
        wait_until(lambda: os.path.exists(socket), 20, "speech-dispatcher's socket " + socket)

    def _start_orca(self):
        # Orca refuses to start while another Orca of the same user runs anywhere on the
        # machine (it asks pgrep). This one has a bus and a screen of its own, so it only
        # looks for Orcas of its own session.
        pgrep = shutil.which("pgrep")
        with open(self.path("bin", "pgrep"), "w") as f:
            f.write('#!/bin/sh\nexec %s -s 0 "$@"\n' % pgrep if pgrep else "#!/bin/sh\nexit 1\n")
        os.chmod(self.path("bin", "pgrep"), 0o755)
        orca_env = dict(self.env)
        orca_env["PATH"] = self.path("bin") + os.pathsep + orca_env.get("PATH", "/usr/bin:/bin")
        self.speech = SpeechLog(self.path("orca-debug.log"))
        self._spawn("orca", ["orca", "--user-prefs", self.path("orca"), "--debug-file", self.speech.path],
                    env=orca_env)
        # Orca greets the user once it is ready.
        wait_until(lambda: self.speech.since(0), 60, "Orca's first words")

    # --- using ----------------------------------------------------------------------------

    def run(self, argv, timeout=20):
        return self.run_checked(argv, timeout).stdout

    def run_checked(self, argv, timeout=20):
        """Runs a tool on this desktop; its output and status, as text."""
        return subprocess.run(argv, env=self.env, stdin=subprocess.DEVNULL, capture_output=True,
                              timeout=timeout, text=True, errors="replace")

    def start_program(self, executable, extra_env):
        env = dict(self.env)
        env["QT_QPA_PLATFORM"] = "xcb"
        env.update(extra_env)
        return self._spawn("program", [executable], env=env)

    def process(self, name):
        for own, process in self._processes:
            if own == name:
                return process
        return None

    def log(self, name):
        try:
            with open(self.path(name + ".log"), encoding="utf-8", errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    # --- stopping -------------------------------------------------------------------------

    def close(self):
        # Last started, first ended; each by its own process group.
        for name, process in reversed(self._processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    os.killpg(process.pid, signal.SIGKILL)
                    process.wait(5)
        self._processes = []
        if self.speech:
            self.speech.close()
        if not self.keep:
            shutil.rmtree(self.root, ignore_errors=True)
