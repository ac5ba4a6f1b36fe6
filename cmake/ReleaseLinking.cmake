# quorvel_release_linking(<target>...): links a shipped program (and the benchmarks that stand for
# it) without the code that nothing calls and without symbols or debug sections, which the static
# runtime libraries would otherwise bring along. Test programs keep theirs for debugging.
function(quorvel_release_linking)
  foreach(target IN LISTS ARGN)
    target_link_options(${target} PRIVATE -Wl,--gc-sections $<$<NOT:$<CONFIG:Debug>>:-s>)
  endforeach()
endfunction()
