# Where the game's controls stand, read from the stored window descriptions the game builds its
# windows from, so that a script clicks and looks where the game really draws. Sourced.

layouts=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../src" && pwd)
board_layout=$layouts/board/Unit1.dfm
about_layout=$layouts/dialogs/Unit2.dfm
greeting_layout=$layouts/dialogs/Unit3.dfm

# described LAYOUT NAME PROPERTY... prints the whole-number values of the named object's
# properties, in the order asked, on one line. A control held inside another has its Left and Top
# counted from the form's client area, as the window shows it; a form's own Left and Top are its
# place on the screen. An object, file or property that is not there is an error on stderr, and
# nothing is printed.
described() {
    local layout=$1 name=$2
    shift 2
    [ $# -gt 0 ] || {
        echo "described: no property asked of $name" >&2
        return 2
    }
    [ -r "$layout" ] || {
        echo "no window description $layout" >&2
        return 1
    }
    awk -v shown="$name" -v asked="$*" -v file="$(basename "$layout")" '
        BEGIN {
            count = split(asked, names, " ")
            want = tolower(shown)
        }
        function keyword(word) { return tolower(word) }
        keyword($1) == "object" {
            depth++
            object = $2
            sub(/:.*/, "", object)
            inside[depth] = tolower(object) == want
            if (inside[depth]) {
                found++
                line = FNR
            }
            left[depth] = top[depth] = 0
            next
        }
        keyword($1) == "end" && NF == 1 {
            depth--
            next
        }
        # Only whole numbers are places and sizes; a string or a set continued on the next line
        # never has this shape.
        $2 == "=" && NF == 3 && $3 ~ /^-?[0-9]+$/ {
            property = tolower($1)
            if (property == "left") left[depth] = $3
            if (property == "top") top[depth] = $3
            if (inside[depth] && found == 1) {
                value[property] = $3
                if (depth > 1 && (property == "left" || property == "top")) {
                    for (outer = 2; outer < depth; outer++) {
                        value[property] += property == "left" ? left[outer] : top[outer]
                    }
                }
            }
        }
        END {
            if (found == 0) {
                printf "%s describes no control %s\n", file, shown > "/dev/stderr"
                exit 1
            }
            if (found > 1) {
                printf "%s describes %s %d times\n", file, shown, found > "/dev/stderr"
                exit 1
            }
            for (i = 1; i <= count; i++) {
                if (!(tolower(names[i]) in value)) {
                    printf "%s, line %d: %s has no %s\n", file, line, shown, names[i] \
                        > "/dev/stderr"
                    exit 1
                }
                values = values (i > 1 ? " " : "") value[tolower(names[i])]
            }
            print values
        }' "$layout"
}

# control_place LAYOUT NAME prints "left top width height": the control's place in its window's
# client area.
control_place() { described "$1" "$2" Left Top Width Height; }

# form_size LAYOUT prints "width height": the size of the window's client area.
form_size() {
    local form
    form=$(awk 'tolower($1) == "object" { sub(/:.*/, "", $2); print $2; exit }' "$1" 2>/dev/null)
    [ -n "$form" ] || {
        echo "no window in the description $1" >&2
        return 1
    }
    described "$1" "$form" ClientWidth ClientHeight
}
