# The platform's Win32-free sources, in platform/core: built into the program, and built natively
# with sanitizers and libFuzzer by tests/native. Both builds take the list from here.
set(quorvel_platform_pure_sources
  window_template.cpp
  window_settings.cpp
  edit_box_settings.cpp
  edit_box_input.cpp
  number_text.cpp
  date_time.cpp)
# The picture decoders, Win32-free too; they need libjpeg, libpng and zlib.
set(quorvel_picture_decode_sources
  picture_decode.cpp
  bmp_decode.cpp)
