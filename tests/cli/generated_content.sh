#!/usr/bin/env bash
# The content that tools/levelgen writes is what its scripts make: every generator is run on a
# copy of content/ and the copy must come out unchanged. A hand edit of generated JSON would be
# lost the next time someone runs the generators, so it fails here, naming the files.
# Arguments: binary (unused), source dir.
set -u
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$src/content" "$work/content"
gen="$src/tools/levelgen"
# Anything a generator writes into the source tree instead of the copy would change content that other
# tests read at the same moment (a half-written file reads as bad JSON there).
touch "$work/before"
# The order of the README: art first, then templates, memory rooms and the levels that use them.
for script in tiles backdrops props pictures kids kidtemplates music voices templates memscenes build; do
    args=()
    [[ $script == tiles ]] && args=("$work/content/sprites")
    (cd "$work" && LG_CONTENT="$work/content" python3 "$gen/$script.py" "${args[@]}" >/dev/null 2>"$work/err") ||
        { echo "FAIL: tools/levelgen/$script.py: $(tail -1 "$work/err")" >&2; exit 1; }
done
wrote=$(find "$src/content" -newer "$work/before" -type f | head -5)
if [[ -n "$wrote" ]]; then
    echo "FAIL: a generator wrote into the source content instead of LG_CONTENT: $(echo $wrote)" >&2
    exit 1
fi
changed=$(cd "$src" && diff -rq content "$work/content" | sed -E "s|^Files (\S+) and .* differ$|\1 differs|; s|$work/||")
if [[ -n "$changed" ]]; then
    echo "FAIL: the generators do not make this content (edit tools/levelgen and run it instead):" >&2
    echo "$changed" | head -20 >&2
    exit 1
fi
echo "ok"
