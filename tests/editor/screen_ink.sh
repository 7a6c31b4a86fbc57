# shellcheck shell=bash
# Reading the screen of the real editor as ink. Sourced by a check once it has set `rig`, `dir`,
# `shots` and `check_name`; not a check itself (run_checks.sh runs only *_check.sh).

# The whole screen, the pointer parked in a corner first so that no row is hot under it.
screen() {
    (eval "$("$rig" "$dir" env)" && xdotool mousemove 1915 1075)
    "$rig" "$dir" shot "$dir/screen.png" >/dev/null
}

save_crop() { # LEFT TOP RIGHT BOTTOM NAME
    convert "$dir/screen.png" -crop "$(($3 - $1))x$(($4 - $2))+$1+$2" +repage -strip \
        "$shots/$5.png"
    echo "$check_name: $shots/$5.png"
}

# The ink of a strip of the last screen (LEFT TOP RIGHT BOTTOM): per column, the pixels that
# stand out from the strip's commonest grey by more than half the most any pixel does; columns
# inked from top to bottom (a frame, a scroll bar) count as empty. Prints the counts, one line.
ink_columns() {
    convert "$dir/screen.png" -crop "$(($3 - $1))x$(($4 - $2))+$1+$2" +repage \
        -colorspace gray -depth 8 txt:- | awk '
        NR > 1 {
            split($1, p, /[,:]/); v = $2; gsub(/[()]/, "", v); split(v, c, ",")
            x = p[1] + 0; y = p[2] + 0; g[x, y] = c[1] + 0; seen[c[1] + 0]++
            if (x > w) w = x; if (y > h) h = y
        }
        END {
            best = -1; for (v in seen) if (seen[v] > best) { best = seen[v]; bg = v + 0 }
            most = 0
            for (x = 0; x <= w; x++) for (y = 0; y <= h; y++) {
                d = g[x, y] - bg; if (d < 0) d = -d; if (d > most) most = d
            }
            for (x = 0; x <= w; x++) {
                k = 0
                for (y = 0; y <= h; y++) { d = g[x, y] - bg; if (d < 0) d = -d; if (d * 2 > most) k++ }
                printf "%d%s", (k > h ? 0 : k), (x < w ? " " : "\n")
            }
        }'
}

# Of ink columns: the first run of inked columns with no gap of GAP empty columns inside it,
# from the left ("first") or from the right ("last"): "START COUNTS..." with START the run's
# first column. A word of the dialog font has gaps of a column or two between its letters.
ink_word() { # first|last GAP "COUNTS..."
    local end=$1 gap=$2 counts=$3
    awk -v end="$end" -v gap="$gap" '{
        n = NF; for (i = 1; i <= n; i++) k[i] = $i
        if (end == "last") { for (i = 1; i <= n; i++) r[i] = k[n + 1 - i]; for (i = 1; i <= n; i++) k[i] = r[i] }
        s = 0; for (i = 1; i <= n; i++) if (k[i] > 0) { s = i; break }
        if (s == 0) { print "none"; exit }
        e = s; blank = 0
        for (i = s + 1; i <= n; i++) { if (k[i] > 0) { e = i; blank = 0 } else if (++blank >= gap) break }
        out = ""
        for (i = s; i <= e; i++) out = out " " k[i]
        if (end == "last") {
            out = ""; for (i = e; i >= s; i--) out = out " " k[i]; s = n + 1 - e
        }
        print (s - 1) out
    }' <<<"$counts"
}

