"""The puzzle as the tests that play it work it out: the primes a cell steps through, and a grid
that meets a puzzle's targets. Shared by the real-window scenarios and the screen-reader test."""
import itertools

# What a cell steps through, in order: the up button takes it one to the right.
PRIMES = [2, 3, 5, 7, 11, 13, 17, 19]


def solve(row_targets, column_targets):
    """A grid of primes (three rows of three) whose row and column products are the targets, or
    None when there is none."""
    def rows_for(target):
        return [t for t in itertools.product(PRIMES, repeat=3) if t[0] * t[1] * t[2] == target]

    for grid in itertools.product(*(rows_for(t) for t in row_targets)):
        if all(grid[0][c] * grid[1][c] * grid[2][c] == column_targets[c] for c in range(3)):
            return grid
    return None
