// The whole game model: the player's grid of rungs, the hidden puzzle, its products and targets.
#pragma once

#include "OneBased.h"

#include <cstdint>

using Number = std::int32_t;

// Cells are addressed column first, then row, each 1..3; column 1 is at the left, row 1 at the top.
template <class T>
using Grid = OneBased<OneBased<T, 3>, 3>;

struct PuzzleState {
    Grid<Number> CellIndex;            // the rung the player has set in each cell, [column][row]
    Grid<Number> Solution;             // the hidden grid, as primes, [column][row]
    Number MaxIndex = 8;               // highest rung
    Number MinIndex = 1;               // lowest rung
    OneBased<Number, 3> RowProduct;    // products of the player's grid, by row
    OneBased<Number, 3> RowTarget;     // products of the hidden grid, by row
    OneBased<Number, 3> ColumnProduct; // products of the player's grid, by column
    OneBased<Number, 3> ColumnTarget;  // products of the hidden grid, by column
    bool Solved = false;               // every product equals its target
    OneBased<Number, 8> PrimeTable;    // the prime at each rung

    // The state of a fresh game: every cell at rung 1, nothing evaluated, no puzzle drawn.
    PuzzleState();

    // One rung up or down, held at the ends of the ladder.
    void StepUp(int column, int row);
    void StepDown(int column, int row);

    // Forms the six products afresh and compares them with the targets.
    void Evaluate();

    // Draws a hidden grid seeded from the clock, puts every cell back on rung 1 and forms the
    // targets. It does not evaluate.
    void NewPuzzle();
    // The same with the time of day given, in UTC milliseconds since midnight.
    void NewPuzzle(std::int32_t millisecondsOfDay);

    // The prime the player has set in a cell.
    Number CellPrime(int column, int row) const { return PrimeTable[CellIndex[column][row]]; }
};
