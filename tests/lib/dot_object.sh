# What the compile scripts share, sourced once $batch is set and the work folder, with its docs/
# folder, is the current one:
# - chart: a colour chart whose every entry differs, so a frame's colours tell it apart;
# - pack_dot_object: the object DOT (docs/DOT.WBJ), one point 160 units ahead whose colour
#   counts the frames, seen at the middle of a 90 degree lens.
chart() {
  echo "color chart:"
  for group in $(seq 0 15); do
    line=" "
    for shade in $(seq 0 15); do line+=" $((shade * 4)),$((group * 4)),$(((group + shade) % 64))"; done
    echo "$line"
  done
}

pack_dot_object() {
  {
    echo "QUENDIX object document"
    echo
    echo "object part: DOT"
    echo "| COLOR 200 + COUNT"
    echo "| PLOT 0.5, 0, 160"
    echo
    chart
  } >dot.txt
  "$batch" pack dot.txt -o docs/DOT.WBJ
}
