// SDL's sound code calls these helpers of emscripten from its inline JavaScript, which the
// linker cannot see; ask for them here.
DEFAULT_LIBRARY_FUNCS_TO_INCLUDE.push('$autoResumeAudioContext', '$dynCall');
