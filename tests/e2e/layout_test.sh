#!/usr/bin/env bash
# Checks the reading of control places from window descriptions that the real-window tests click
# by: nesting, case, strings that look like places, and every way a control can be missing.
set -euo pipefail
. "$(dirname "$0")/layout.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/Fixture.dfm" <<'DESCRIPTION'
object Form9: TForm9
  Left = 500
  Top = 300
  Caption = 'Left = 7'
  ClientHeight = 100
  ClientWidth = 200
  object Panel1: TPanel
    Left = 10
    Top = 20
    Width = 150
    Height = 70
    object Inner: TButton
      Left = 5
      Top = 6
      Width = 40
      Height = 25
      Caption = 'Top = 99' +
        'end'
    end
  end
  OBJECT Lower: TButton
    left = 1
    TOP = 2
    Width = 3
    Height = 4
  END
  object Twice: TButton
    Left = 1
  end
  object twice: TLabel
    Left = 2
  end
  object Sizeless: TTimer
    Interval = 40
  end
end
DESCRIPTION

failed=0
# check WHAT EXPECTED COMMAND...: EXPECTED is the output, or "error: TEXT" for a failure whose
# message holds TEXT and that prints nothing.
check() {
    local what=$1 expected=$2 out status=0
    shift 2
    out=$("$@" 2>"$work/err") || status=$?
    if [[ "$expected" == "error: "* ]]; then
        if [ "$status" -eq 0 ] || [ -n "$out" ] ||
            ! grep -q -F "${expected#error: }" "$work/err"; then
            echo "FAIL: $what: status $status, printed '$out', said '$(cat "$work/err")'" >&2
            failed=$((failed + 1))
        fi
    elif [ "$status" -ne 0 ] || [ "$out" != "$expected" ]; then
        echo "FAIL: $what: '$out' (status $status, said '$(cat "$work/err")'), not '$expected'" >&2
        failed=$((failed + 1))
    fi
}

fixture=$work/Fixture.dfm
check "a control in a panel counts from the form" "15 26 40 25" control_place "$fixture" Inner
check "the panel itself" "10 20 150 70" control_place "$fixture" Panel1
check "keywords and names in any case" "1 2 3 4" control_place "$fixture" lower
check "the form's own properties" "200 100 500" \
    described "$fixture" Form9 ClientWidth ClientHeight Left
check "the form's client area" "200 100" form_size "$fixture"
check "a control not described" "error: describes no control Missing" \
    control_place "$fixture" Missing
check "a name given twice" "error: describes Twice 2 times" control_place "$fixture" Twice
check "a control without a place" "error: line 33: Sizeless has no Left" \
    control_place "$fixture" Sizeless
check "no description" "error: no window description" control_place "$work/None.dfm" Inner
check "no window in it" "error: no window in the description" form_size /dev/null

# What the scripts click and look at on the board lies inside it.
read -r board_width board_height < <(form_size "$board_layout")
for name in SluiKn Button1 npuzzle GroenLampje RoodLampje Hoog{1..3}{1..3} Laag{1..3}{1..3}; do
    if ! place=$(control_place "$board_layout" "$name"); then
        failed=$((failed + 1))
        continue
    fi
    read -r left top width height <<<"$place"
    [ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ $((left + width)) -le "$board_width" ] &&
        [ $((top + height)) -le "$board_height" ] || {
        echo "FAIL: the board's $name at $place lies outside its ${board_width}x$board_height" >&2
        failed=$((failed + 1))
    }
done

[ "$failed" -eq 0 ] || exit 1
echo "every check held"
