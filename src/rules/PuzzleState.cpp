// The rules of the game: steps along the prime ladder, products, targets and the solved test.
#include "PuzzleState.h"

#include "RandomGenerator.h"
#include "SystemClock.h"

namespace {

// Each row's and each column's product of a grid of primes, formed afresh.
void FormProducts(const Grid<Number>& primes, OneBased<Number, 3>& byRow,
                  OneBased<Number, 3>& byColumn) {
    for (int r = 1; r <= 3; ++r) {
        byRow[r] = 1;
        for (int c = 1; c <= 3; ++c) {
            byRow[r] *= primes[c][r];
        }
    }
    for (int c = 1; c <= 3; ++c) {
        byColumn[c] = 1;
        for (int r = 1; r <= 3; ++r) {
            byColumn[c] *= primes[c][r];
        }
    }
}

} // namespace

PuzzleState::PuzzleState() {
    const Number primes[] = {2, 3, 5, 7, 11, 13, 17, 19};
    for (int rung = 1; rung <= 8; ++rung) {
        PrimeTable[rung] = primes[rung - 1];
    }
    for (int c = 1; c <= 3; ++c) {
        for (int r = 1; r <= 3; ++r) {
            CellIndex[c][r] = MinIndex;
        }
    }
}

void PuzzleState::StepUp(int column, int row) {
    Number& rung = CellIndex[column][row];
    rung += 1;
    if (rung > MaxIndex) {
        rung = MaxIndex;
    }
}

void PuzzleState::StepDown(int column, int row) {
    Number& rung = CellIndex[column][row];
    rung -= 1;
    if (rung < MinIndex) {
        rung = MinIndex;
    }
}

void PuzzleState::Evaluate() {
    Grid<Number> primes;
    for (int c = 1; c <= 3; ++c) {
        for (int r = 1; r <= 3; ++r) {
            primes[c][r] = CellPrime(c, r);
        }
    }
    FormProducts(primes, RowProduct, ColumnProduct);
    Solved = true;
    for (int k = 1; k <= 3; ++k) {
        if (RowProduct[k] != RowTarget[k]) {
            Solved = false;
        }
        if (ColumnProduct[k] != ColumnTarget[k]) {
            Solved = false;
        }
    }
}

void PuzzleState::NewPuzzle() {
    NewPuzzle(PuzzleClock());
}

void PuzzleState::NewPuzzle(std::int32_t millisecondsOfDay) {
    RandomGenerator random;
    random.Seed(static_cast<std::uint32_t>(millisecondsOfDay));
    // Down the left column first, then the middle one, then the right one.
    for (int c = 1; c <= 3; ++c) {
        for (int r = 1; r <= 3; ++r) {
            CellIndex[c][r] = MinIndex;
            Solution[c][r] = PrimeTable[random.Draw(MaxIndex) + 1];
        }
    }
    FormProducts(Solution, RowTarget, ColumnTarget);
}
