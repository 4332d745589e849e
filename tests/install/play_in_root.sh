# Starting the game installed in a Debian root made by debootstrap, on an X server of this machine,
# then greeting and closing it. Sourced by the scripts that install the package into such a root.

# Plays the game at /usr/games/tessolvane inside root $1 through the real-window driver (its
# scenario "installed"): Return on the start-up dialog, Return on the board's focused Close
# button; it must end with exit code 0. A picture of the board goes to $2/board.png. Returns
# non-zero with what failed on stderr, and leaves neither the game nor the server running.
play_in_root() {
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/../e2e/play.py" --desktop x11 installed "$1" "$2"
}
