// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace lessondb {

// What checking a course folder found.
struct CourseReport {
    // One line per problem, "FILE: what is wrong", FILE the full path of the file concerned,
    // in this order: the settings file, the lesson file and its lessons and items, the clips,
    // the effect sounds, the recording device's file.
    std::vector<std::string> problems;
    int lessons = 0; // lessons the lesson file holds
    int items = 0; // items of the table `study`
    int clips = 0; // distinct clips decoded
};

// Checks the course folder FOLDER as the lesson player and its companions use it:
// - setting/system.ini: present, readable, code page 936 text; [study] kecheng names a lesson
//   of the lesson file, kewen one of the three parts, tbkt (when given) 1, 2 or 3; [setting]
//   kechengming the title of that lesson;
// - data/shuju.dat: a readable Jet 4 lesson file with the table `study`; the table `lessons`
//   gives every lesson a title that the settings file can hold (code page 936), once; every
//   lesson has items in each of its three parts; every item's id ends in a part name and the
//   item has a Japanese text, a Chinese text, a sound name without '/' and (for a word) a
//   reading;
// - music/<sound>.mp3 for every sound name, and music/Clique.wav, wrong.wav, click.wav: each
//   decodes in full (platform::decodeClip);
// - Recorder.wav: a WAV header of a format the recorder takes.
// The programs of the folder are not looked at.
CourseReport checkCourse(const std::string& folder);

} // namespace lessondb
