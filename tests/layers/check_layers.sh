#!/usr/bin/env bash
# Fails when a source file includes against the layers. CMake keeps the libraries apart at link time, but every target
# sees the whole of src/ on its include path, so a header included from the wrong layer would go unnoticed there.
#   check_layers.sh SOURCE_ROOT        (the folder holding platform/, client/, server/ and tools/)
#
# The rules, from the bottom up:
#   platform/base      itself only
#   platform/engine    base; SDL and OpenGL in engine/backend only
#   platform/widgets   base, engine           platform/services   base, engine
#   client/*/model     base and the other model folders: the records and formulas the server and tools share
#   client             the platform and itself; a header of the client's lower folders (shell, network, store, tables,
#                      rules, resources, shared interface) names no screen folder: such an include stays in a .cpp
#   server, tools      base and the model folders only
# Nothing in the sources includes a test's file.
set -euo pipefail
root=${1:?usage: check_layers.sh SOURCE_ROOT}
cd "$root"

grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' . | awk '
function layer(path) {
    if (path ~ /^platform\/base\//) return "base"
    if (path ~ /^platform\/engine\//) return "engine"
    if (path ~ /^platform\/widgets\//) return "widgets"
    if (path ~ /^platform\/services\//) return "services"
    if (path ~ /^client\/[a-z_]+\/model\//) return "model"
    if (path ~ /^client\//) return "client"
    if (path ~ /^server\//) return "server"
    if (path ~ /^tools\//) return "tools"
    return "elsewhere"
}
BEGIN {
    allowed["base"] = " base "
    allowed["engine"] = " base engine "
    allowed["widgets"] = " base engine widgets "
    allowed["services"] = " base engine services "
    allowed["model"] = " base model "
    allowed["client"] = " base engine widgets services model client "
    allowed["server"] = " base model server "
    allowed["tools"] = " base model tools "
    split("app datastore net resources rules tables ui webapi", lower)
    for (i in lower) is_lower[lower[i]] = 1
    breaches = 0
}
{
    colon = index($0, ":"); file = substr($0, 1, colon - 1); rest = substr($0, colon + 1)
    colon = index(rest, ":"); line = substr(rest, 1, colon - 1); text = substr(rest, colon + 1)
    sub(/^\.\//, "", file)
    from = layer(file)
    if (text ~ /include[[:space:]]*</) {
        if (text ~ /<(SDL|GLES|EGL|GL\/)/ && file !~ /^platform\/engine\/backend\//) {
            printf "%s:%s: SDL and OpenGL belong to the engine'\''s back end: %s\n", file, line, text; breaches++
        }
        next
    }
    target = text; sub(/^[^"]*"/, "", target); sub(/".*$/, "", target)
    to = layer(target)
    if (index(allowed[from], " " to " ") == 0) {
        printf "%s:%s: the %s layer may not include %s\n", file, line, from, target; breaches++
        next
    }
    if (from == "client" && to == "client" && file ~ /\.h$/) {
        split(file, a, "/"); split(target, b, "/")
        if ((a[2] in is_lower) && !(b[2] in is_lower) && a[2] != b[2]) {
            printf "%s:%s: a header of client/%s names the screen folder client/%s: include it from the .cpp\n", file, line, a[2], b[2]
            breaches++
        }
    }
}
END {
    if (breaches > 0) { printf "%d include(s) against the layers\n", breaches; exit 1 }
}'
