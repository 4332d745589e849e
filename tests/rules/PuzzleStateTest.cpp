// The puzzle rules: the ladder of primes, the products, the solved test and new puzzles.
#include "PuzzleState.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>

namespace {

// A grid of primes written the way a player reads it: rows top to bottom, cells left to right.
using RowsOfPrimes = std::array<std::array<Number, 3>, 3>;

// Drives a PuzzleState through its steps, NewPuzzle and Evaluate, and checks the public fields
// they leave behind. Cells are stored column first and counted from 1, while test grids are
// written row first and counted from 0, so Play and Hide translate between them. Steps and new
// puzzles change cells or targets only; products and the solved flag follow at the next Evaluate,
// which the tests therefore call before reading them. RungOf finds a prime's rung and throws for a
// number that is not on the ladder.
int RungOf(const PuzzleState& s, Number prime) {
    for (int rung = 1; rung <= 8; ++rung) {
        if (s.PrimeTable[rung] == prime) {
            return rung;
        }
    }
    throw std::invalid_argument("not a prime of the ladder");
}

// Sets the player's grid by stepping up from rung 1, as the buttons would.
void Play(PuzzleState& s, const RowsOfPrimes& rows) {
    for (int r = 1; r <= 3; ++r) {
        for (int c = 1; c <= 3; ++c) {
            // Brings the cell back to the lowest rung first, so a grid can be played over an
            // earlier one.
            while (s.CellIndex[c][r] > s.MinIndex) {
                s.StepDown(c, r);
            }
            // Rung k needs k - 1 steps: 7 is on rung 4, so the cell is stepped up three times.
            for (int rung = RungOf(s, rows[r - 1][c - 1]); rung > 1; --rung) {
                s.StepUp(c, r);
            }
        }
    }
}

// Writes only the hidden primes. The targets are not derived from them, so the caller sets those
// itself.
void Hide(PuzzleState& s, const RowsOfPrimes& rows) {
    for (int r = 1; r <= 3; ++r) {
        for (int c = 1; c <= 3; ++c) {
            s.Solution[c][r] = rows[r - 1][c - 1];
        }
    }
}

// Gathers the six products as rows 1 to 3, then columns 1 to 3. Targets uses the same order, and
// the expected values in the tables rely on it.
std::array<Number, 6> Products(const PuzzleState& s) {
    return {s.RowProduct[1],    s.RowProduct[2],    s.RowProduct[3],
            s.ColumnProduct[1], s.ColumnProduct[2], s.ColumnProduct[3]};
}

std::array<Number, 6> Targets(const PuzzleState& s) {
    return {s.RowTarget[1],    s.RowTarget[2],    s.RowTarget[3],
            s.ColumnTarget[1], s.ColumnTarget[2], s.ColumnTarget[3]};
}

TEST(PuzzleStateInitially, HoldsAFreshGame) {
    const PuzzleState s;
    EXPECT_EQ(s.MinIndex, 1);
    EXPECT_EQ(s.MaxIndex, 8);
    const std::array<Number, 8> primes{2, 3, 5, 7, 11, 13, 17, 19};
    for (int rung = 1; rung <= 8; ++rung) {
        EXPECT_EQ(s.PrimeTable[rung], primes[rung - 1]) << "rung " << rung;
    }
    for (int c = 1; c <= 3; ++c) {
        for (int r = 1; r <= 3; ++r) {
            EXPECT_EQ(s.CellIndex[c][r], 1);
            EXPECT_EQ(s.Solution[c][r], 0);
        }
    }
    // An empty initialiser fills the array with zeros, so no product or target exists before the
    // first Evaluate or NewPuzzle.
    EXPECT_EQ(Products(s), (std::array<Number, 6>{}));
    EXPECT_EQ(Targets(s), (std::array<Number, 6>{}));
    EXPECT_FALSE(s.Solved);
}

TEST(PuzzleStateSteps, ClimbTheLadderAndHoldAtTheTop) {
    PuzzleState s;
    const std::array<Number, 8> shown{2, 3, 5, 7, 11, 13, 17, 19};
    // shown[0] is the starting prime 2, so after step k the cell shows shown[k]; the seventh step
    // reaches 19.
    for (int step = 1; step <= 7; ++step) {
        s.StepUp(2, 3);
        EXPECT_EQ(s.CellPrime(2, 3), shown[step]);
    }
    // An eighth step has no rung to go to and must leave the cell at 8 without an error.
    s.StepUp(2, 3);
    EXPECT_EQ(s.CellIndex[2][3], 8);
    EXPECT_EQ(s.CellPrime(2, 3), 19);
}

TEST(PuzzleStateSteps, HoldAtTheBottomAndTouchOnlyTheirOwnCell) {
    PuzzleState s;
    s.StepDown(1, 1);
    EXPECT_EQ(s.CellIndex[1][1], 1);
    s.StepUp(3, 1);
    s.StepUp(3, 1);
    s.StepDown(3, 1);
    for (int c = 1; c <= 3; ++c) {
        for (int r = 1; r <= 3; ++r) {
            // Two steps up and one down leave column 3, row 1 on rung 2. Mixing up column and row
            // would move cell (1, 3) instead and fail here.
            EXPECT_EQ(s.CellIndex[c][r], (c == 3 && r == 1) ? 2 : 1) << c << "," << r;
        }
    }
}

TEST(PuzzleStateSteps, NeverChangeTheTargets) {
    PuzzleState s;
    s.NewPuzzle(12'345'678);
    const auto before = Targets(s);
    const auto hidden = s.Solution;
    for (int c = 1; c <= 3; ++c) {
        for (int r = 1; r <= 3; ++r) {
            // Up, down, up leaves each cell one rung higher than it began, so the targets are
            // compared after real changes to the grid.
            s.StepUp(c, r);
            s.StepDown(c, r);
            s.StepUp(c, r);
        }
    }
    EXPECT_EQ(Targets(s), before);
    EXPECT_EQ(s.Solution, hidden);
}

TEST(PuzzleStateSteps, RefuseACellOffTheGrid) {
    PuzzleState s;
    // Columns and rows run from 1 to 3, so 0 and 4 are the nearest values outside on either side.
    EXPECT_THROW(s.StepUp(0, 1), std::out_of_range);
    EXPECT_THROW(s.StepDown(1, 4), std::out_of_range);
}

struct ProductCase {
    const char* name;
    RowsOfPrimes grid;
    std::array<Number, 6> products; // rows 1..3, then columns 1..3
};

// GoogleTest finds this overload by argument type and prints the case's name instead of the
// contents of the struct.
void PrintTo(const ProductCase& c, std::ostream* os) {
    *os << c.name;
}

class PuzzleStateProducts : public testing::TestWithParam<ProductCase> {};

TEST_P(PuzzleStateProducts, AreFormedFromTheGrid) {
    PuzzleState s;
    Play(s, GetParam().grid);
    s.Evaluate();
    EXPECT_EQ(Products(s), GetParam().products);
    // The targets are still 0, and three primes multiply to at least 8, so no grid can match them.
    EXPECT_FALSE(s.Solved) << "no puzzle has been drawn, so nothing can be solved";
}

// In the mixed grid, row 1 is 2 * 3 * 5 = 30 and column 1 is 2 * 7 * 17 = 238. Its six products
// all differ, so swapped rows and columns would show.
INSTANTIATE_TEST_SUITE_P(
    KnownGrids, PuzzleStateProducts,
    testing::Values(
        ProductCase{"smallest", {{{2, 2, 2}, {2, 2, 2}, {2, 2, 2}}}, {8, 8, 8, 8, 8, 8}},
        ProductCase{"largest",
                    {{{19, 19, 19}, {19, 19, 19}, {19, 19, 19}}},
                    {6859, 6859, 6859, 6859, 6859, 6859}},
        ProductCase{
            "mixed", {{{2, 3, 5}, {7, 11, 13}, {17, 19, 2}}}, {30, 1001, 646, 238, 627, 130}},
        ProductCase{"one cell raised", {{{2, 2, 2}, {2, 2, 2}, {2, 2, 19}}}, {8, 8, 76, 8, 8, 76}}),
    [](const auto& info) {
        std::string name = info.param.name;
        // Spaces are not allowed in GoogleTest names, so "one cell raised" becomes
        // "one_cell_raised".
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(PuzzleStateSolved, AnyGridMeetingTheTargetsCounts) {
    PuzzleState s;
    Hide(s, {{{2, 3, 5}, {3, 2, 5}, {7, 7, 7}}});
    s.RowTarget[1] = 30;
    s.RowTarget[2] = 30;
    s.RowTarget[3] = 343;
    s.ColumnTarget[1] = 42;
    s.ColumnTarget[2] = 42;
    s.ColumnTarget[3] = 175;

    // The hidden grid with its first two rows exchanged. Both rows still give 30, and the columns
    // still give 42, 42 and 175, so a different grid meets the same targets.
    Play(s, {{{3, 2, 5}, {2, 3, 5}, {7, 7, 7}}});
    s.Evaluate();
    EXPECT_TRUE(s.Solved);

    // One step away from it and back again.
    s.StepUp(3, 3);
    // The step turns the last 7 into 11, so row 3 becomes 539 instead of 343 and column 3 becomes
    // 275 instead of 175.
    s.Evaluate();
    EXPECT_FALSE(s.Solved);
    s.StepDown(3, 3);
    s.Evaluate();
    EXPECT_TRUE(s.Solved);
}

TEST(PuzzleStateSolved, NeedsEverySixthProduct) {
    // Each case misses exactly one of the six targets; all six comparisons must be made.
    for (int missed = 0; missed < 6; ++missed) {
        PuzzleState s;
        s.Evaluate();
        for (int k = 1; k <= 3; ++k) {
            // A fresh grid is all twos, so each product is 8 and these targets would count as
            // solved if none were changed.
            s.RowTarget[k] = 8;
            s.ColumnTarget[k] = 8;
        }
        if (missed < 3) {
            s.RowTarget[missed + 1] = 12;
        } else {
            // Values 3 to 5 stand for columns 1 to 3, hence the subtraction of 2.
            s.ColumnTarget[missed - 2] = 12;
        }
        s.Evaluate();
        EXPECT_FALSE(s.Solved) << "target " << missed << " missed";
    }
}

TEST(PuzzleStateNewPuzzle, DrawsPrimesAndTheirProductsAsTargets) {
    PuzzleState s;
    s.NewPuzzle(43'200'000);
    for (int c = 1; c <= 3; ++c) {
        for (int r = 1; r <= 3; ++r) {
            const Number p = s.Solution[c][r];
            // RungOf serves as the membership test here: it throws for a number missing from the
            // prime table, including the 0 of an undrawn cell.
            EXPECT_NO_THROW(RungOf(s, p)) << p << " is not on the ladder";
        }
    }
    for (int k = 1; k <= 3; ++k) {
        // The column is the first index, so a row's target runs over the first index and a
        // column's over the second.
        EXPECT_EQ(s.RowTarget[k], s.Solution[1][k] * s.Solution[2][k] * s.Solution[3][k]);
        EXPECT_EQ(s.ColumnTarget[k], s.Solution[k][1] * s.Solution[k][2] * s.Solution[k][3]);
    }
}

TEST(PuzzleStateNewPuzzle, ResetsTheCellsAndLeavesTheEvaluationAlone) {
    PuzzleState s;
    s.StepUp(1, 2);
    s.StepUp(3, 3);
    s.StepUp(3, 3);
    s.Evaluate();
    const auto products = Products(s);

    s.NewPuzzle(1);
    for (int c = 1; c <= 3; ++c) {
        for (int r = 1; r <= 3; ++r) {
            EXPECT_EQ(s.CellIndex[c][r], 1);
        }
    }
    // The products still belong to the old grid, 8, 12, 20 for the rows and the same for the
    // columns, until Evaluate runs again.
    EXPECT_EQ(Products(s), products);
    EXPECT_FALSE(s.Solved);

    s.Evaluate();
    EXPECT_EQ(Products(s), (std::array<Number, 6>{8, 8, 8, 8, 8, 8}));
}

TEST(PuzzleStateNewPuzzle, SameMillisecondGivesTheSamePuzzle) {
    for (const std::int32_t ms : {0, 1, 43'200'000, 86'399'999}) {
        PuzzleState a;
        PuzzleState b;
        // One state is used beforehand and the other is fresh, so equal results mean the puzzle
        // depends on the time alone. The times include 0 and 86,399,999, the first and last
        // millisecond of a day.
        b.StepUp(2, 2);
        b.NewPuzzle(7); // an earlier puzzle leaves nothing behind
        a.NewPuzzle(ms);
        b.NewPuzzle(ms);
        EXPECT_EQ(a.Solution, b.Solution) << ms;
        EXPECT_EQ(Targets(a), Targets(b)) << ms;
    }
}

TEST(PuzzleStateNewPuzzle, OneSeedIsPinnedToItsGrid) {
    // The draws come from the standard Mersenne Twister, whose sequence every conforming
    // library shares, and our own rejection step; a change to either shows here. The grid
    // was worked out by hand from a separate implementation of the twister, not read back
    // from this code.
    PuzzleState s;
    s.NewPuzzle(45'296'789); // 12:34:56.789
    const RowsOfPrimes expected{{{17, 11, 5}, {5, 7, 7}, {17, 19, 11}}};
    for (int r = 1; r <= 3; ++r) {
        for (int c = 1; c <= 3; ++c) {
            // The expected grid is written by rows from 0, so the indices are swapped and shifted
            // to reach Solution[column][row].
            EXPECT_EQ(s.Solution[c][r], expected[r - 1][c - 1]) << c << "," << r;
        }
    }
}

TEST(PuzzleStateNewPuzzle, DifferentTimesGiveDifferentPuzzles) {
    std::set<std::array<Number, 6>> seen;
    for (std::int32_t ms = 0; ms < 200; ++ms) {
        PuzzleState s;
        s.NewPuzzle(ms);
        // Records the targets rather than the hidden grid, so two grids with the same six products
        // count as one.
        seen.insert(Targets(s));
    }
    // 8^9 hidden grids; two hundred seeds landing on fewer than 190 distinct target sets would
    // mean the seed hardly reaches the draws.
    EXPECT_GT(seen.size(), 190u);
}

TEST(PuzzleStateNewPuzzle, SolvedAtOnceOnlyWhenEveryHiddenPrimeIsTwo) {
    for (std::int32_t ms = 0; ms < 2000; ++ms) {
        PuzzleState s;
        s.NewPuzzle(ms);
        s.Evaluate();
        // With all cells on 2 each product is 8, and three primes multiply to 8 only as 2 * 2 * 2.
        // A new puzzle therefore starts solved exactly when its nine hidden primes are all 2.
        bool allTwo = true;
        for (int c = 1; c <= 3; ++c) {
            for (int r = 1; r <= 3; ++r) {
                allTwo = allTwo && s.Solution[c][r] == 2;
            }
        }
        // Stops at the first time that disagrees and prints it, instead of repeating the failure
        // for up to 2000 puzzles.
        ASSERT_EQ(s.Solved, allTwo) << ms;
    }
}

} // namespace
