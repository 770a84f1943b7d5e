# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DINPUT=file -DOUTPUT=file.cpp [-DFUNCTION=name] -P EmbedText.cmake
# Writes a C++ source whose shell::FUNCTION() (default lessonWindowDescription) returns INPUT's
# text.
if(NOT FUNCTION)
  set(FUNCTION lessonWindowDescription)
endif()
file(READ ${INPUT} text)
string(FIND "${text}" ")embedded\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} holds the raw-string delimiter")
endif()
file(WRITE ${OUTPUT} "// Generated from ${INPUT}; do not edit.\n#include \"shell/ControlFactory.h\"\n\nnamespace shell {\nconst std::string& ${FUNCTION}()\n{\n    static const std::string text = R\"embedded(${text})embedded\";\n    return text;\n}\n} // namespace shell\n")
