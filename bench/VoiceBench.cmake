# SPDX-License-Identifier: GPL-3.0-or-later
# The voice comparison: the voicecompare command on 10 s against 10 s, a 5 s take to its drawn
# comparison, and pitch accuracy on tones, glides and espeak-ng speech (voice_bench [--pictures DIR]).
add_executable(voice_bench VoiceBench.cpp)
target_link_libraries(voice_bench PRIVATE controls_voice study_compare platform)
target_compile_definitions(voice_bench PRIVATE VOICECOMPARE_PATH="$<TARGET_FILE:voicecompare>")
add_dependencies(voice_bench voicecompare)
