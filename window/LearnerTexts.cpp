// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/LearnerTexts.h"

namespace window {

using Code = platform::Error::Code;

std::string fileFaultText(Code code)
{
    // Code::Other leaves the switch and gets the generic phrase after it, as does any value not
    // named here.
    switch (code) {
    case Code::NotFound: return "文件不存在";
    case Code::Unreadable: return "文件无法读取";
    case Code::BadFormat: return "文件已损坏或格式不对";
    case Code::Unsupported: return "文件的格式不受支持";
    case Code::WriteFailed: return "文件无法写入";
    case Code::DeviceUnavailable: return "设备无法使用";
    case Code::Other: break;
    }
    return "读取时出错";
}

std::string programFaultText(Code code)
{
    // Only a missing program and an unsupported one are told apart; every other code shares one
    // phrase.
    switch (code) {
    case Code::NotFound: return "程序不存在";
    case Code::Unsupported: return "不是可以运行的程序";
    default: return "程序无法启动";
    }
}

std::string recorderFaultText(Code code)
{
    // BadFormat and Unsupported share one phrase, and the file faults name the recording file
    // Recorder.wav so the learner knows which file is meant.
    switch (code) {
    case Code::DeviceUnavailable: return "找不到可用的麦克风或声音设备";
    case Code::NotFound: return "录音文件 Recorder.wav 不存在";
    case Code::Unreadable: return "录音文件 Recorder.wav 无法读取";
    case Code::BadFormat:
    case Code::Unsupported: return "录音文件 Recorder.wav 的格式不对";
    default: return "录音设备出错";
    }
}

} // namespace window
