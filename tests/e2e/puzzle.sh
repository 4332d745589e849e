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

# What the board's field $1 showed, out of the texts read by their tab stop (`field`, which the
# caller holds).
field_named() {
    local stop
    stop=$(described "$board_layout" "$1" TabOrder) || fail "the board describes no tab stop for $1"
    echo "${field[$stop]}"
}

# Solves a new puzzle on the board $1, which has the keyboard, and checks its lamps.
solve_new_puzzle() {
    local board=$1
    click_control "$board" "$board_layout" npuzzle

    # Every field in tab order, read by copying it: Tab from New puzzle (the last stop) wraps to
    # the first, Close; the fields hold the stops from 20 on.
    local -A field
    local stop t
    key_repeat 21 Tab
    for stop in $(seq 20 40); do
        field[$stop]=$(copy_focused)
        key Tab
    done
    # Each field by its name: the cells ECR, the rows' targets PDoelR, the columns' SDoelC.
    local -A cell
    local column_target=(-) row_target=(-) row column
    for row in 1 2 3; do
        for column in 1 2 3; do
            cell[$column, $row]=$(field_named "E$column$row")
        done
        row_target+=("$(field_named "PDoel$row")")
        column_target+=("$(field_named "SDoel$row")")
    done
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

    # Step each cell from what it shows to what the grid needs: the up button (HoogCR) above it,
    # the down button (LaagCR) below it.
    local row column want steps button _
    for row in 1 2 3; do
        for column in 1 2 3; do
            want=${wanted[$(((row - 1) * 3 + column - 1))]}
            steps=$(($(prime_index "$want") - $(prime_index "${cell[$column, $row]}")))
            button=Hoog
            [ "$steps" -gt 0 ] || button=Laag
            for _ in $(seq 1 "${steps#-}"); do
                click_control "$board" "$board_layout" "$button$column$row"
            done
        done
    done
    sleep 0.3

    # The green lamp is lit and the red one dark.
    screenshot "$work/solved.png"
    cut_control "$work/solved.png" "$board" "$board_layout" GroenLampje "$work/green.png"
    cut_control "$work/solved.png" "$board" "$board_layout" RoodLampje "$work/red.png"
    same_pixels "$work/green.png" "$resources/lamps/groenlicht.bmp" ||
        fail "the green lamp is not lit for the grid $solution"
    same_pixels "$work/red.png" "$resources/lamps/rooddonker.bmp" ||
        fail "the red lamp is not dark for the grid $solution"
}
