# Sourced by the whole-run scripts (compare-browsers, hot-functions): the
# pages they run. Sets the array `pages` to the arguments given or, when
# there are none, to the large corpus pages and ten typical ones, and stops
# the script when one is missing.
choose_bench_pages() {
  local corpus="${TOLVANE_CORPUS_DIR:-$TOLVANE_ROOT/../shared/corpus}" p
  pages=("$@")
  if [ ${#pages[@]} -eq 0 ]; then
    pages=("$corpus"/large/*.html)
    for p in analog/docs/start.html lynx-common/lynx_help/keystrokes/cookie_help.html \
      fetchmail/todo.html analog/docs/compout.html analog/anlgform.html analog/docs/args.html \
      analog/how-to/iis/index.html grace/GPL.html analog/docs/quickref.html grace/UsersGuide.html; do
      pages+=("$corpus/pages/$p")
    done
  fi
  for p in "${pages[@]}"; do [ -f "$p" ] || { say "no page $p"; exit 2; }; done
}
