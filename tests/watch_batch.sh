#!/usr/bin/env bash
# quendix-batch watch: real saves in a temporary folder (an editor's rename, an in-place write, a
# data file, an animation's object file, a burst of saves, a broken save), each picture compared
# with what render or compile make of the same files, and the number of renders counted exactly.
set -euo pipefail
batch="$(cd "$1" && pwd)/src/app/quendix-batch"
work="$(mktemp -d)"
watcher=""
trap 'status=$?; [[ -n "$watcher" ]] && kill "$watcher" 2>/dev/null; rm -rf "$work"; exit $status' EXIT
cd "$work"

fail() { echo "FAIL: $*"; echo "--- watch said:"; cat log.txt 2>/dev/null || true; exit 1; }

chart() {
  echo "color chart:"
  for group in $(seq 0 15); do
    line=" "
    for shade in $(seq 0 15); do line+=" $group,$shade,$(( group * 4 + shade ))"; done
    echo "$line"
  done
}

# ball COLOR-LINE: the object's text with the given line in its action details.
ball() {
  cat <<EOT
QUENDIX object document
object part: SHELL
| SPHERE A, B AT 0, 0, 0 SIZE 1

action details:
| READ "SIZES" FLOAT S[2]
| WRITE "COPY" FLOAT S
| $1
| MODE 0
| POSITION 0, 0, 5
| COMPILE

camera details:
| FOCUS 40°

light details:
| LIGHT 100, 100, -100
| AMBIENCE 0.2
EOT
  chart
}

# save FILE: standard input written to a temporary file renamed over FILE, as editors save.
save() { cat > ".$1.swp"; mv ".$1.swp" "$1"; }

# wait_for TEXT: waits (up to two minutes, however busy the machine) for a line of the log.
wait_for() {
  for _ in $(seq 1 1200); do
    grep -qF -- "$1" log.txt 2>/dev/null && return 0
    [[ -n "$watcher" ]] && ! kill -0 "$watcher" 2>/dev/null && fail "watch ended before '$1'"
    sleep 0.1
  done
  fail "no '$1'"
}

pictures() { grep -c ": picture " log.txt || true; }

# same_as_render: the picture watch wrote is the one render makes of the files as they are now.
same_as_render() {
  "$batch" render BALL.WBJ.txt -o expected.png 2>/dev/null || fail "render of the same files failed"
  cmp -s out.png expected.png || fail "$1: the picture is not render's"
}

printf '16\r\n2' > SIZES.DAT
ball "COLOR S[0] + 8" > BALL.WBJ.txt
"$batch" watch BALL.WBJ.txt -o out.png --headless 2> log.txt &
watcher=$!
wait_for "BALL.WBJ.txt: picture 1, Processing time "
grep -qE "picture 1, Processing time [0-9]+ seconds? \([0-9]+ ms\), memory size [0-9]+ bytes$" log.txt ||
  fail "the report of a picture"
same_as_render "the first picture"
cp out.png first.png

# An editor's save: a new file renamed over the old one.
ball "COLOR S[0] + 40" | save BALL.WBJ.txt
wait_for "picture 2,"
same_as_render "after a rename"
cmp -s out.png first.png && fail "the new colour made no other picture"

# An in-place write.
ball "COLOR S[0] + 72" > BALL.WBJ.txt
wait_for "picture 3,"
same_as_render "after an in-place write"

# A data file the action details READ.
printf '100\r\n2' > SIZES.DAT
wait_for "picture 4,"
same_as_render "after the data file changed"

# A burst of ten saves is one render, of the last one; a file that matters to nothing is none, nor
# COPY.DAT, which every render writes.
for colour in 1 2 3 4 5 6 7 8 9 10; do ball "COLOR S[0] + $(( colour * 3 ))" | save BALL.WBJ.txt; done
echo "notes" > NOTES.TXT
[ -s COPY.DAT ] || fail "the document wrote no COPY.DAT"
wait_for "picture 5,"
ball "COLOR S[0] + 5" | save BALL.WBJ.txt
wait_for "picture 6,"
[[ "$(pictures)" -eq 6 ]] || fail "$(pictures) pictures for 4 saves, a data file and a burst"
same_as_render "after the burst"
cp out.png good.png

# A broken save is reported as check reports it and the last good picture stays.
ball "COLOUR S[0] + 5" | save BALL.WBJ.txt
wait_for "BALL.WBJ.txt: not rendered; picture 6 stays"
line=$(grep -n '^| COLOUR' BALL.WBJ.txt | cut -d: -f1)
grep -qxF "BALL.WBJ.txt:$line:3: error: Syntax error in action details: \"COLOUR\"" log.txt || fail "the broken line"
cmp -s out.png good.png || fail "a broken save changed the picture"
# A text that does not parse is not rendered either.
{ ball "COLOR 9" | sed -n 1,5p; echo "object part"; } | save BALL.WBJ.txt
wait_for "BALL.WBJ.txt:6:1: error:"
cmp -s out.png good.png || fail "an unparsable save changed the picture"
ball "COLOR S[0] + 9" | save BALL.WBJ.txt
wait_for "picture 7,"
same_as_render "after the repair"

# Ctrl-C ends it with status 0.
kill -INT "$watcher"
status=0
wait "$watcher" || status=$?
watcher=""
[[ "$status" -eq 0 ]] || fail "watch ended with $status after Ctrl-C"
[[ "$(grep -c ": picture " log.txt)" -eq 7 ]] || fail "the renders counted"

# An animation: frame 2 as the compile draws it, again when its object file changes.
mkdir anim
ball "COLOR 8" | sed 's/^| READ.*//' > anim/SHELL.WBJ.txt
{ echo "QUENDIX animation document"; echo "starting time: 0"; echo "time increment: 0.5"; echo "number of frames: 4"
  echo "object: SHELL"; echo "| POSITION TIME, 0, 5"; echo "| COMPILE"; echo; echo "camera details:"
  echo "| FOCUS 40°"; echo; echo "light details:"; echo "| LIGHT 100, 100, -100"; chart; } > anim/SPIN.WNM.txt
rm -f log.txt
"$batch" watch anim/SPIN.WNM.txt --frame 2 -o out.png --headless 2> log.txt &
watcher=$!
same_as_compile() {
  "$batch" compile anim/SPIN.WNM.txt -o SPIN.VDO --replace > /dev/null 2>&1 || fail "compile of the same files failed"
  "$batch" export SPIN.VDO --frame 2 -o expected.png || fail "export of frame 2"
  cmp -s out.png expected.png || fail "$1: frame 2 is not the compile's"
}
wait_for "SPIN.WNM.txt: picture 1,"
same_as_compile "the first frame 2"
ball "COLOR 40" | sed 's/^| READ.*//' | (cd anim && save SHELL.WBJ.txt)
wait_for "SPIN.WNM.txt: picture 2,"
same_as_compile "after the object file changed"
kill -INT "$watcher"
wait "$watcher" || fail "the animation's watch did not end well"
watcher=""

# Refusals.
status=0; "$batch" watch BALL.WBJ.txt --headless 2> err.txt || status=$?
[[ "$status" -eq 2 ]] && grep -q "needs -o" err.txt || fail "--headless without -o: $status $(cat err.txt)"
status=0; "$batch" watch anim/SPIN.WNM.txt --frame 4 -o x.png --headless 2> err.txt & pid=$!
for _ in $(seq 1 600); do grep -q "past its last frame, 3" err.txt && break; sleep 0.1; done
kill -INT "$pid"; wait "$pid" || true
grep -q "SPIN.WNM.txt: --frame 4 is past its last frame, 3" err.txt || fail "a frame past the end: $(cat err.txt)"
# In a terminal of 80 x 50 cells or more the picture shows as half blocks, and q ends the watch.
if command -v tmux >/dev/null 2>&1; then
  session="watch-$$"
  rm -f log.txt ended.txt
  tmux new-session -d -s "$session" -x 100 -y 60 \
    "cd '$work' && ASAN_OPTIONS=detect_leaks=0 QUENDIX_FRONTEND=terminal '$batch' watch BALL.WBJ.txt 2> log.txt; echo \$? > ended.txt"
  wait_for "BALL.WBJ.txt: picture 1,"
  for _ in $(seq 1 100); do tmux capture-pane -t "$session" -p | grep -q '▀' && break; sleep 0.1; done
  tmux capture-pane -t "$session" -p | grep -q '▀' || { tmux kill-session -t "$session"; fail "no half blocks in the terminal"; }
  tmux send-keys -t "$session" q
  for _ in $(seq 1 300); do [ -s ended.txt ] && break; sleep 0.1; done
  tmux kill-session -t "$session" 2>/dev/null || true
  [ "$(cat ended.txt 2>/dev/null)" = 0 ] || fail "q did not end the watch in the terminal"
fi
echo "watch_batch: all passed"
