#!/usr/bin/env bash
# Two computers, A and B, each with its own home, sharing their favorites directories through
# two real Syncthing instances on the loopback (no discovery, relays, NAT or usage reports).
# A player left running on A takes what B adds, and B takes what A's player adds afterwards.
# Prints the time each of ten changes made on B took to show in A's running player, and their
# median.
#   syncthing_test.sh FAVPLAYER
set -euo pipefail
favplayer="$1"
limit=60  # seconds any one change may take to arrive

work="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill -CONT "$pid" 2>/dev/null || true
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "syncthing test: $*" >&2
    for log in "$work"/*.log; do
        echo "---- $log" >&2
        tail -n 30 "$log" >&2 || true
    done
    exit 1
}

# A loopback port nobody listens on (and not handed out before in this run).
taken=" "
free_port() {
    local port
    for _ in $(seq 200); do
        port=$((20000 + RANDOM % 40000))
        if [[ "$taken" != *" $port "* ]] && ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
            taken+="$port "
            echo "$port"
            return
        fi
    done
    fail "no free loopback port"
}

run_in() {  # run_in HOME favplayer arguments...
    local home="$1"
    shift
    env XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_STATE_HOME="$home/state" \
        XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=offscreen FAVPLAYER_ENGINE=simulated \
        "$@"
}

for side in a b; do
    mkdir -p "$work/$side/data/favplayer/.stfolder" "$work/$side/config" "$work/$side/state"
    mkdir -m 700 "$work/$side/runtime"
    syncthing generate --home="$work/$side/st" --no-default-folder --skip-port-probing \
        >"$work/generate-$side.log" 2>&1 || fail "syncthing generate failed"
done
id_a="$(syncthing serve --home="$work/a/st" --device-id)"
id_b="$(syncthing serve --home="$work/b/st" --device-id)"
listen_a="$(free_port)"
listen_b="$(free_port)"
gui_a="$(free_port)"
gui_b="$(free_port)"

write_config() {  # write_config SIDE LISTEN GUI
    local side="$1" listen="$2" gui="$3"
    cat >"$work/$side/st/config.xml" <<XML
<configuration version="36">
    <folder id="favorites" label="favorites" path="$work/$side/data/favplayer" type="sendreceive"
            rescanIntervalS="10" fsWatcherEnabled="true" fsWatcherDelayS="1">
        <filesystemType>basic</filesystemType>
        <device id="$id_a"></device>
        <device id="$id_b"></device>
        <minDiskFree unit="%">0</minDiskFree>
    </folder>
    <device id="$id_a" name="a" compression="metadata">
        <address>tcp://127.0.0.1:$listen_a</address>
    </device>
    <device id="$id_b" name="b" compression="metadata">
        <address>tcp://127.0.0.1:$listen_b</address>
    </device>
    <gui enabled="true" tls="false">
        <address>127.0.0.1:$gui</address>
        <apikey>favplayer-test-$side</apikey>
    </gui>
    <options>
        <listenAddress>tcp://127.0.0.1:$listen</listenAddress>
        <globalAnnounceEnabled>false</globalAnnounceEnabled>
        <localAnnounceEnabled>false</localAnnounceEnabled>
        <relaysEnabled>false</relaysEnabled>
        <natEnabled>false</natEnabled>
        <urAccepted>-1</urAccepted>
        <urSeen>3</urSeen>
        <crashReportingEnabled>false</crashReportingEnabled>
        <autoUpgradeIntervalH>0</autoUpgradeIntervalH>
        <startBrowser>false</startBrowser>
        <reconnectionIntervalS>1</reconnectionIntervalS>
    </options>
</configuration>
XML
}
write_config a "$listen_a" "$gui_a"
write_config b "$listen_b" "$gui_b"

for side in a b; do
    STNODEFAULTFOLDER=1 syncthing serve --home="$work/$side/st" --no-browser --no-restart \
        --no-upgrade --logfile="$work/syncthing-$side.log" >"$work/serve-$side.log" 2>&1 &
    pids+=("$!")
done

# Waits until command succeeds, for at most limit seconds; prints the seconds it took.
wait_for() {
    local start now
    start="$(date +%s.%N)"
    while ! "$@" >/dev/null 2>&1; do
        now="$(date +%s.%N)"
        if (($(echo "$now - $start > $limit" | bc))); then
            return 1
        fi
        sleep 0.05
    done
    now="$(date +%s.%N)"
    echo "$now - $start" | bc
}

connected() {  # connected SIDE GUI OTHER_ID
    curl -sf -H "X-API-Key: favplayer-test-$1" "http://127.0.0.1:$2/rest/system/connections" |
        grep -A12 "\"$3\"" | grep -q '"connected": true'
}
wait_for connected a "$gui_a" "$id_b" >/dev/null || fail "the two Syncthing instances never met"

# A's player, left running (the background shell becomes the player, so that its id is the
# player's own).
(exec env XDG_CONFIG_HOME="$work/a/config" XDG_DATA_HOME="$work/a/data" \
    XDG_STATE_HOME="$work/a/state" XDG_RUNTIME_DIR="$work/a/runtime" QT_QPA_PLATFORM=offscreen \
    FAVPLAYER_ENGINE=simulated "$favplayer" >"$work/player-a.log" 2>&1) &
pids+=("$!")
listed_on() {  # listed_on HOME TEXT: the favorites of that computer (its player, if running)
    run_in "$1" "$favplayer" --list | grep -qF "$2"
}
wait_for run_in "$work/a" "$favplayer" --folders >/dev/null || fail "A's player did not start"

# B adds; A's running player shows it, and its own next change keeps it.
run_in "$work/b" "$favplayer" --add "From B" "http://b.example/one" --folder "Shared" \
    >/dev/null || fail "B's add failed"
wait_for listed_on "$work/a" "From B" >/dev/null || fail "A's player never showed B's favorite"
run_in "$work/a" "$favplayer" --add "From A" "http://a.example/one" --folder "Shared" \
    >/dev/null || fail "A's add failed"
wait_for listed_on "$work/b" "From A" >/dev/null || fail "B never got A's favorite"
listed_on "$work/b" "From B" || fail "B lost its own favorite"
listed_on "$work/a" "From B" || fail "A's player lost B's favorite"

times=()
for i in $(seq 10); do
    run_in "$work/b" "$favplayer" --add "B $i" "http://b.example/$i" --folder "Shared" \
        >/dev/null || fail "B's add $i failed"
    took="$(wait_for listed_on "$work/a" "B $i")" || fail "A's player never showed B $i"
    times+=("$took")
done
for i in $(seq 10); do
    listed_on "$work/a" "B $i" || fail "A lost B $i"
done
sorted="$(printf '%s\n' "${times[@]}" | sort -g)"
median="$(echo "$sorted" | sed -n '5,6p' | paste -sd+ | sed 's/^/(/; s/$/)\/2/' | bc -l)"
echo "change from B shown in A's running player, seconds: $(echo "${times[@]}")"
printf 'median of 10: %.2f s\n' "$median"
# Both Syncthing processes stopped: a change on each side. After they go on, both changes are
# on both computers (the change logs bring back what a file copied over the other lacks).
kill -STOP "${pids[0]}" "${pids[1]}"
run_in "$work/a" "$favplayer" --add "Apart A" "http://a.example/apart" --folder "Shared" \
    >/dev/null || fail "A's add while apart failed"
run_in "$work/b" "$favplayer" --add "Apart B" "http://b.example/apart" --folder "Shared" \
    >/dev/null || fail "B's add while apart failed"
kill -CONT "${pids[0]}" "${pids[1]}"
both_on() {
    listed_on "$1" "Apart A" && listed_on "$1" "Apart B"
}
wait_for both_on "$work/a" >/dev/null || fail "A does not have both changes made apart"
wait_for both_on "$work/b" >/dev/null || fail "B does not have both changes made apart"
for i in $(seq 10); do
    listed_on "$work/a" "B $i" || fail "A lost B $i after the changes made apart"
done
listed_on "$work/b" "From A" || fail "B lost A's favorite after the changes made apart"

# No temporary file of a save travelled.
if ls -a "$work/a/data/favplayer" "$work/b/data/favplayer" | grep -E '^fav[0-9A-Fa-f]{4}\.tmp$'; then
    fail "a save's temporary file was left in a favorites directory"
fi
echo "1 passed, 0 failed"
