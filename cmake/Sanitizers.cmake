# ASan + UBSan for every target of the build folder when APP_SANITIZE is on
# (the default of ./build.sh, so tests always run sanitized).
if(APP_SANITIZE)
  set(_san -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${_san})
  add_link_options(${_san})
endif()
# The fuzz build (clang): every library is instrumented for libFuzzer's coverage feedback;
# only the fuzz programs link its driver. Warnings stay visible but do not stop it, since
# the fuzzing compiler is not the one the warnings are kept clean for.
if(APP_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
