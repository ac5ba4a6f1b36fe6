# Sourced by setup.sh: the deb-src entries that apt-get source needs, derived from the machine's
# own enabled deb entries of Debian's archive (the same URIs, suites, components and keys), so that
# they name whatever mirror the machine uses. QV_APT_ETC and QV_APT_LISTS point apt elsewhere
# (tests/setup does, at fixtures).

# The files apt reads its sources from, less the one given.
apt_source_files() {
  local own=$1 etc=${QV_APT_ETC:-/etc/apt} f
  for f in "$etc/sources.list" "$etc"/sources.list.d/*.list "$etc"/sources.list.d/*.sources; do
    if [ -f "$f" ] && [ "$f" != "$own" ]; then printf '%s\n' "$f"; fi
  done
}

# "URI SUITE" of each deb entry whose Release file names Debian as its origin, as apt reads the
# sources less the file given (which may not agree with them any more: apt refuses two keys for
# one suite). apt lists only the entries whose lists it has fetched.
debian_targets() {
  local own=$1 parts f
  parts=$(mktemp -d)
  while IFS= read -r f; do
    [ "$f" = "${QV_APT_ETC:-/etc/apt}/sources.list" ] || ln -s "$f" "$parts/"
  done < <(apt_source_files "$own")
  local options=(-o "Dir::Etc=${QV_APT_ETC:-/etc/apt}" -o "Dir::Etc::SourceParts=$parts")
  [ -z "${QV_APT_LISTS:-}" ] || options+=(-o "Dir::State::Lists=$QV_APT_LISTS")
  apt-get "${options[@]}" indextargets --format '$(TARGET_OF)|$(REPO_URI)|$(RELEASE)|$(ORIGIN)' \
    2>/dev/null | awk -F'|' '$1 == "deb" && ($4 == "Debian" || $4 ~ /^Debian /) { print $2 " " $3 }' |
    sort -u
  rm -rf "$parts"
}

# Prints deb-src entries (deb822) for the enabled deb entries of the sources (less the file
# given) whose "URI SUITE" is among the targets given and which no deb-src entry covers yet.
deb_src_entries() {
  local own=$1 targets=$2 files=()
  mapfile -t files < <(apt_source_files "$own")
  [ ${#files[@]} -gt 0 ] || return 0
  awk -v targets="$targets" '
    BEGIN { n = split(targets, t, "\n"); for (k = 1; k <= n; ++k) wanted[t[k]] = 1 }
    function trim(x) { sub(/^[ \t]+/, "", x); sub(/[ \t]+$/, "", x); return x }
    function slash(u) { return u ~ /\/$/ ? u : u "/" }
    function has(list, word) { return index(" " list " ", " " word " ") > 0 }
    # One entry: for each URI and suite, a deb record or a deb-src cover.
    function entry(types, uris, suites, comps, opts,   u, s, nu, ns, ul, sl) {
      gsub(/[ \t]+/, " ", types); gsub(/[ \t]+/, " ", comps); comps = trim(comps)
      nu = split(uris, ul, /[ \t]+/); ns = split(suites, sl, /[ \t]+/)
      for (u = 1; u <= nu; ++u) for (s = 1; s <= ns; ++s) {
        if (ul[u] == "" || sl[s] == "" || sl[s] ~ /\/$/) continue  # flat repositories have no dists
        if (has(types, "deb-src")) covered[slash(ul[u]) " " sl[s]] = 1
        if (has(types, "deb") && comps != "") {
          ++records; uri[records] = ul[u]; suite[records] = sl[s]
          comp[records] = comps; opt[records] = opts
        }
      }
    }
    # deb822 stanzas: fields with continuation lines, # comments, Enabled: no.
    function stanza(   o) {
      if (have && tolower(f["enabled"]) != "no") {
        o = ""
        if ("signed-by" in f) o = o "Signed-By:" f["signed-by"] "\n"
        if ("trusted" in f) o = o "Trusted: " trim(f["trusted"]) "\n"
        entry(f["types"], f["uris"], f["suites"], f["components"], o)
      }
      delete f; have = 0; last = ""
    }
    FNR == 1 { if (deb822) stanza(); deb822 = FILENAME ~ /\.sources$/ }
    deb822 && /^#/ { next }
    deb822 && /^[ \t]*$/ { stanza(); next }
    deb822 && /^[ \t]/ { if (last != "") f[last] = f[last] "\n" $0; next }
    deb822 {
      i = index($0, ":"); if (i == 0) next
      last = tolower(substr($0, 1, i - 1)); f[last] = substr($0, i + 1); have = 1
      if (last != "signed-by") f[last] = trim(f[last])  # a key written inline keeps its lines
      next
    }
    # One-line entries: type [options] URI suite components, # comments.
    {
      line = $0; sub(/#.*/, "", line); line = trim(line)
      if (line !~ /^deb(-src)?[ \t]/) next
      type = line; sub(/[ \t].*/, "", type); line = trim(substr(line, length(type) + 1)); o = ""
      if (line ~ /^\[/) {
        j = index(line, "]"); if (j == 0) next
        no = split(substr(line, 2, j - 2), ol, /[ \t]+/)
        for (k = 1; k <= no; ++k) {
          if (ol[k] ~ /^signed-by=/) o = o "Signed-By: " substr(ol[k], 11) "\n"
          else if (ol[k] ~ /^trusted=/) o = o "Trusted: " substr(ol[k], 9) "\n"
        }
        line = trim(substr(line, j + 1))
      }
      nw = split(line, w, /[ \t]+/); if (nw < 2) next
      comps = ""; for (k = 3; k <= nw; ++k) comps = comps " " w[k]
      entry(type, w[1], w[2], comps, o)
    }
    # The records that need an entry, their suites gathered by URI, components and keys.
    END {
      if (deb822) stanza()
      for (r = 1; r <= records; ++r) {
        target = slash(uri[r]) " " suite[r]
        if (!(target in wanted) || (target in covered) || (target in done)) continue
        done[target] = 1
        key = uri[r] SUBSEP comp[r] SUBSEP opt[r]
        if (!(key in suites)) { order[++groups] = key; suites[key] = suite[r] }
        else suites[key] = suites[key] " " suite[r]
      }
      for (g = 1; g <= groups; ++g) {
        split(order[g], part, SUBSEP)
        printf "%sTypes: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n%s", (g > 1 ? "\n" : ""),
          part[1], suites[order[g]], part[2], part[3]
      }
    }' "${files[@]}"
}
