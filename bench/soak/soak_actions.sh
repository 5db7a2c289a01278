# Random user actions on the main window for the soak run, on top of
# tests/e2e/peers.sh, program.sh and window_input.sh (APP_WID, click_at, ...).
# Every action is one of: a slider's arrow, a click in a slider's
# groove, a thumb drag, the "OD1/OD2" toggle, the program or bank up-down,
# a tone-map list pick, a play key pressed or released, "ToMuse".
# The script's own model keeps what the window should show of the assign
# switch, program and bank, and an estimate of each slider's position
# (refreshed from every export) to aim drags at the thumb.

# Group boxes (left, top) and, per slider (ScrollBar1..17, the last one
# Source Pan): group, left and top inside it, width, maximum, start.
SOAK_GROUP_LEFT=(32 280 536)
SOAK_GROUP_TOP=64
SOAK_SLIDER_GROUP=(0 0 0 0 0 0 1 1 1 1 1 1 2 2 2 2 2)
SOAK_SLIDER_LEFT=(24 24 24 24 24 24 16 16 16 16 16 16 16 16 16 16 16)
SOAK_SLIDER_TOP=(32 72 112 152 192 232 32 72 112 152 192 232 32 72 112 152 192)
SOAK_SLIDER_WIDTH=(161 161 161 161 161 161 169 169 169 169 169 169 161 161 161 161 161)
SOAK_SLIDER_MAX=(1 127 3 1 127 127 1 127 3 1 127 127 127 127 127 127 127)
SOAK_SLIDER_START=(0 48 1 1 0 96 1 76 3 1 127 84 127 40 0 0 64)
SOAK_SLIDER_COUNT=${#SOAK_SLIDER_MAX[@]}
SOAK_EFFECT_SLIDERS=16
# Fusion's horizontal scroll bar, 17 px high: arrow centres 6 px from
# either end, the groove 14 px in from both ends, thumbs at least 26 px.
SLIDER_HALF_HEIGHT=8
ARROW_INSET=6
GROOVE_INSET=14
THUMB_MIN=26
DRAG_OVERSHOOT=20               # a drag may end past either end
PROGRAM_DOWN=(160 31)
BANK_DOWN=(344 31)
TONE_MAP_LIST_CENTER=(632 26)   # ComboBox2 (496,16) 273x20
TONE_MAP_ENTRIES=4
PLAY_KEYS=(a w s e d f t g y h u j k)
MAX_HELD_KEYS=3
PROGRAM_MIN=1 PROGRAM_MAX=128 BANK_MIN=0 BANK_MAX=127

soak_assign=0
soak_program=$PROGRAM_MIN
soak_bank=$BANK_MIN
soak_estimate=("${SOAK_SLIDER_START[@]}")
soak_held=()                    # play keys now held down
declare -A soak_done=()         # actions done, by kind


_slider_x0() {
  local group=${SOAK_SLIDER_GROUP[$1]}
  echo $((SOAK_GROUP_LEFT[group] + SOAK_SLIDER_LEFT[$1]))
}
_slider_y() { echo $((SOAK_GROUP_TOP + SOAK_SLIDER_TOP[$1] + SLIDER_HALF_HEIGHT)); }
_groove() { echo $((SOAK_SLIDER_WIDTH[$1] - 2 * GROOVE_INSET)); }
_thumb() {
  local groove page
  groove=$(_groove "$1")
  page=$((groove / (SOAK_SLIDER_MAX[$1] + 1)))
  echo $((page > THUMB_MIN ? page : THUMB_MIN))
}
# The x of the thumb's centre for position $2 of slider $1.
_thumb_x() {
  local groove thumb
  groove=$(_groove "$1") thumb=$(_thumb "$1")
  echo $(($(_slider_x0 "$1") + GROOVE_INSET + $2 * (groove - thumb) / SOAK_SLIDER_MAX[$1] + thumb / 2))
}
# The position whose thumb centre is nearest x ($2), clamped.
_position_at() {
  local groove thumb travel v
  groove=$(_groove "$1") thumb=$(_thumb "$1")
  travel=$((groove - thumb))
  v=$((($2 - $(_slider_x0 "$1") - GROOVE_INSET - thumb / 2) * SOAK_SLIDER_MAX[$1] * 2 / travel))
  v=$(((v + 1) / 2))
  ((v < 0)) && v=0
  ((v > SOAK_SLIDER_MAX[$1])) && v=${SOAK_SLIDER_MAX[$1]}
  echo "$v"
}
_estimate_step() {
  local i=$1 v=$((soak_estimate[$1] + $2))
  ((v < 0)) && v=0
  ((v > SOAK_SLIDER_MAX[i])) && v=${SOAK_SLIDER_MAX[i]}
  soak_estimate[i]=$v
}

action_slider_arrow() {
  local i side x
  i=$((RANDOM % SOAK_SLIDER_COUNT)) side=$((RANDOM % 2))
  x=$(($(_slider_x0 "$i") + ARROW_INSET))
  ((side)) && x=$(($(_slider_x0 "$i") + SOAK_SLIDER_WIDTH[i] - ARROW_INSET))
  click_in_window "$x" "$(_slider_y "$i")"
  _estimate_step "$i" $((side ? 1 : -1))
}

action_groove_click() {
  local i x thumb_x
  i=$((RANDOM % SOAK_SLIDER_COUNT))
  x=$(($(_slider_x0 "$i") + GROOVE_INSET + RANDOM % $(_groove "$i")))
  thumb_x=$(_thumb_x "$i" "${soak_estimate[i]}")
  click_in_window "$x" "$(_slider_y "$i")"
  # A page is one step here.
  if ((x < thumb_x - $(_thumb "$i") / 2)); then _estimate_step "$i" -1; fi
  if ((x > thumb_x + $(_thumb "$i") / 2)); then _estimate_step "$i" 1; fi
}

# Grabs the thumb where the estimate puts it and drags it in a few moves;
# a grab that misses presses the groove instead, which is input too.
action_drag() {
  local i y x target moves m args=()
  i=$((RANDOM % SOAK_SLIDER_COUNT))
  y=$(_slider_y "$i")
  x=$(($(_thumb_x "$i" "${soak_estimate[i]}") + RANDOM % 7 - 3))
  moves=$((2 + RANDOM % 4))
  args=(mousemove --window "$APP_WID" "$x" "$y" mousedown 1)
  for ((m = 0; m < moves; m++)); do
    target=$(($(_slider_x0 "$i") - DRAG_OVERSHOOT + RANDOM % (SOAK_SLIDER_WIDTH[i] + 2 * DRAG_OVERSHOOT)))
    args+=(sleep "0.0$((2 + RANDOM % 7))" mousemove --window "$APP_WID" "$target" "$y")
  done
  args+=(sleep 0.03 mouseup 1)
  xdotool "${args[@]}"
  soak_estimate[i]=$(_position_at "$i" "$target")
}

action_assign() {
  click_at TOGGLE_CENTER
  soak_assign=$((1 - soak_assign))
}

action_program() {
  if ((RANDOM % 2)); then
    click_at PROGRAM_UP
    soak_program=$((soak_program == PROGRAM_MAX ? PROGRAM_MIN : soak_program + 1))
  else
    click_at PROGRAM_DOWN
    soak_program=$((soak_program == PROGRAM_MIN ? PROGRAM_MAX : soak_program - 1))
  fi
}

action_bank() {
  if ((RANDOM % 2)); then
    click_at BANK_UP
    ((soak_bank < BANK_MAX)) && soak_bank=$((soak_bank + 1))
  else
    click_at BANK_DOWN
    ((soak_bank > BANK_MIN)) && soak_bank=$((soak_bank - 1))
  fi
  return 0
}

# Drops the list down and clicks one of its entries; Escape when the
# list did not open or did not close.
action_tone_map() {
  local popup entry i
  click_at TONE_MAP_LIST_CENTER
  if ! popup=$(wait_for_popup 3); then
    xdotool key Escape
    soak_done[tone map not opened]=$((${soak_done[tone map not opened]:-0} + 1))
    return 0
  fi
  entry=$((RANDOM % TONE_MAP_ENTRIES))
  eval "$(xdotool getwindowgeometry --shell "$popup")"
  xdotool mousemove --window "$popup" $((WIDTH / 2)) $(((2 * entry + 1) * HEIGHT / (2 * TONE_MAP_ENTRIES))) click 1
  for ((i = 0; i < 30; i++)); do
    xdotool search --onlyvisible --class '^gs-od-editor$' 2>/dev/null | grep -qx "$popup" || return 0
    sleep 0.1
  done
  xdotool key Escape
}

_is_held() {
  local k
  for k in "${soak_held[@]}"; do [[ $k == "$1" ]] && return 0; done
  return 1
}

# Presses a key not held, or releases a held one.
action_play_key() {
  local n=${#soak_held[@]} key kept=() k
  if ((n > 0 && (n >= MAX_HELD_KEYS || RANDOM % 2))); then
    key=${soak_held[RANDOM % n]}
    xdotool keyup "$key"
    for k in "${soak_held[@]}"; do [[ $k == "$key" ]] || kept+=("$k"); done
    soak_held=("${kept[@]}")
  else
    key=${PLAY_KEYS[RANDOM % ${#PLAY_KEYS[@]}]}
    _is_held "$key" && return 0
    xdotool keydown "$key"
    soak_held+=("$key")
  fi
}

release_held_keys() {
  local k
  for k in "${soak_held[@]}"; do xdotool keyup "$k"; done
  soak_held=()
}

# The clipboard's export text into $1; true when it holds 34 lines.
read_export() {
  timeout 5 xclip -o -selection clipboard -t text/plain >"$1" 2>/dev/null || return 1
  (($(grep -c $'\r$' "$1") == 34))
}

# The sixteen values of an export file ($1), slider order, one a line.
export_values() {
  sed -n '2,17{s/.*,\([0-9A-F][0-9A-F]\))"\r$/\1/p}' "$1" | while read -r hex; do echo $((16#$hex)); done
}

action_to_muse() {
  local file=$E2E_TMP/export-now.txt i=0 v
  click_at TOMUSE_CENTER
  sleep 0.2
  read_export "$file" || return 0
  while read -r v; do soak_estimate[i]=$v; i=$((i + 1)); done < <(export_values "$file")
}

# Action kinds and their weights (out of their sum).
SOAK_ACTIONS=(slider_arrow groove_click drag assign program bank tone_map play_key to_muse)
SOAK_WEIGHTS=(30 12 12 6 8 6 4 20 2)

random_action() {
  local total=0 w r i
  for w in "${SOAK_WEIGHTS[@]}"; do total=$((total + w)); done
  r=$((RANDOM % total))
  for ((i = 0; i < ${#SOAK_ACTIONS[@]}; i++)); do
    r=$((r - SOAK_WEIGHTS[i]))
    if ((r < 0)); then
      "action_${SOAK_ACTIONS[i]}"
      soak_done[${SOAK_ACTIONS[i]}]=$((${soak_done[${SOAK_ACTIONS[i]}]:-0} + 1))
      return 0
    fi
  done
}
