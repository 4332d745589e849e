# A whole puzzle played as a player plays it, on whichever display the sourcing script drives:
# New puzzle, the six targets read off the board, a grid that meets them worked out, the cells
# set with the step buttons, and the green lamp lit. Sourced after lib.sh (and its Wayland
# counterpart, where that applies), whose helpers it plays through.

primes=(2 3 5 7 11 13 17 19)
prime_index() {
    local i
    for i in "${!primes[@]}"; do
        [ "${primes[$i]}" -eq "$1" ] && echo "$i" && return
    done
    fail "'$1' is not a prime of the grid"
}

# The triples of primes whose product is $1, as "a b c" lines.
triples() {
    local a b c
    for a in "${primes[@]}"; do
        for b in "${primes[@]}"; do
            for c in "${primes[@]}"; do
                [ $((a * b * c)) -eq "$1" ] && echo "$a $b $c"
            done
        done
    done
    return 0
}

# Solves a new puzzle on the board $1, which has the keyboard, and checks its lamps.
solve_new_puzzle() {
    local board=$1
    # New puzzle: Left 320, Top 269, 153 x 43.
    click_control "$board" 320 269 153 43

    # Every field in tab order, read by copying it: Tab from New puzzle (the last stop) wraps to
    # the first, Close; the fields hold the stops from 20 on.
    local -A field
    local stop t
    key_repeat 21 Tab
    for stop in $(seq 20 40); do
        field[$stop]=$(copy_focused)
        key Tab
    done
    # Each field by its place in the tab order.
    local -A cell=([1, 1]=${field[20]} [2, 1]=${field[30]} [3, 1]=${field[29]}
                   [1, 2]=${field[28]} [2, 2]=${field[27]} [3, 2]=${field[26]}
                   [1, 3]=${field[25]} [2, 3]=${field[24]} [3, 3]=${field[23]})
    local column_target=(- "${field[35]}" "${field[36]}" "${field[37]}")
    local row_target=(- "${field[40]}" "${field[39]}" "${field[38]}")
    for t in "${column_target[@]:1}" "${row_target[@]:1}"; do
        [[ "$t" =~ ^[0-9]+$ ]] || fail "a target reads '$t'"
    done

    local row1 row2 row3 r1 r2 r3 a1 b1 c1 a2 b2 c2 a3 b3 c3 solution=
    mapfile -t row1 < <(triples "${row_target[1]}")
    mapfile -t row2 < <(triples "${row_target[2]}")
    mapfile -t row3 < <(triples "${row_target[3]}")
    for r1 in "${row1[@]}"; do
        for r2 in "${row2[@]}"; do
            for r3 in "${row3[@]}"; do
                read -r a1 b1 c1 <<<"$r1"
                read -r a2 b2 c2 <<<"$r2"
                read -r a3 b3 c3 <<<"$r3"
                if [ $((a1 * a2 * a3)) -eq "${column_target[1]}" ] &&
                    [ $((b1 * b2 * b3)) -eq "${column_target[2]}" ] &&
                    [ $((c1 * c2 * c3)) -eq "${column_target[3]}" ]; then
                    solution="$r1 $r2 $r3"
                    break 3
                fi
            done
        done
    done
    [ -n "$solution" ] ||
        fail "no grid meets rows ${row_target[*]:1} and columns ${column_target[*]:1}"
    local wanted
    read -r -a wanted <<<"$solution"

    # Step each cell from what it shows to what the grid needs: the up button (Top 32 + 70 per
    # row) above it, the down button (Top 80 + 70 per row) below it.
    local lefts=(- 33 116 196) row column want steps top _
    for row in 1 2 3; do
        for column in 1 2 3; do
            want=${wanted[$(((row - 1) * 3 + column - 1))]}
            steps=$(($(prime_index "$want") - $(prime_index "${cell[$column, $row]}")))
            top=$((steps > 0 ? 32 + (row - 1) * 70 : 80 + (row - 1) * 70))
            for _ in $(seq 1 "${steps#-}"); do
                click_control "$board" "${lefts[$column]}" "$top" 37 10
            done
        done
    done
    sleep 0.3

    # The green lamp (Left 281, Top 293) is lit and the red one (Left 281, Top 270) dark.
    client_area "$board"
    screenshot "$work/solved.png"
    crop "$work/solved.png" $((X + 281)) $((Y + 293)) 18 18 "$work/green.png"
    crop "$work/solved.png" $((X + 281)) $((Y + 270)) 18 18 "$work/red.png"
    same_pixels "$work/green.png" "$resources/lamps/groenlicht.bmp" ||
        fail "the green lamp is not lit for the grid $solution"
    same_pixels "$work/red.png" "$resources/lamps/rooddonker.bmp" ||
        fail "the red lamp is not dark for the grid $solution"
}
