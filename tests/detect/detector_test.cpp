// @file The detector over the fixtures (one folder per language, "none" for no suggestion), the
// strong signs, the confusion rules, odd inputs, the availability filter, and the ranked
// detection against the plain one over the fixtures and the paste set.
#include "detect/classifier.h"
#include "detect/confusions.h"
#include "detect/detector.h"
#include "detect/json_check.h"
#include "detect/languages.h"
#include "detect/text_survey.h"
#include "detect/token_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace glyphora {
namespace {

namespace fs = std::filesystem;

// Opens in binary mode so that CRLF endings, NULs and invalid bytes reach the detector as they are
// on disk. The iterator pair copies the stream from its start to its end, and a path that cannot
// be opened gives an empty string.
std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Pairs a sample with the answer its folder stands for. It serves both as the parameter of
// FixtureTest and as a plain record in the ranking test, and it holds the path, not the bytes, so
// each test reads the file itself.
struct Fixture {
    fs::path path;
    std::string expected; // empty: no suggestion
};

// The files below `root`, one folder per language ("none": no suggestion), sorted.
std::vector<Fixture> labelledFiles(const char* root) {
    std::vector<Fixture> out;
    // The walk goes into subfolders, but the label comes from the file's direct parent alone. A
    // file C/tide.c is labelled "C" and none/note.txt gets an empty label, while C/old/tide.c
    // would be labelled "old". Samples therefore have to lie directly in their language's folder.
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            const std::string folder = entry.path().parent_path().filename().string();
            out.push_back({entry.path(), folder == "none" ? std::string{} : folder});
        }
    }
    // Directory iteration has no specified order. Sorting by path gives each file a stable index,
    // which ends up in the names of the generated tests below.
    std::sort(out.begin(), out.end(),
              [](const Fixture& a, const Fixture& b) { return a.path < b.path; });
    return out;
}

// Walks the folder again on each call and keeps nothing between calls. The generated suite and the
// two tests that need the whole set each get their own list.
std::vector<Fixture> fixtures() {
    return labelledFiles(GLYPHORA_DETECT_FIXTURES);
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Fixture. Without it, a parameter would be printed as a dump of its raw bytes instead of its
// path.
void PrintTo(const Fixture& fixture, std::ostream* os) {
    *os << fixture.path.string();
}

// Holds no state; it only ties the parameter type to the TEST_P body, which then runs once for
// each Fixture in the list given when the suite is instantiated.
class FixtureTest : public ::testing::TestWithParam<Fixture> {};

TEST_P(FixtureTest, NamesTheFolderLanguage) {
    const Fixture& fixture = GetParam();
    // For a sample in "none" the expected name is empty, so the same comparison checks that the
    // detector stays silent. Both sides compare as text, which means a folder has to be spelled
    // exactly as the detector spells the language.
    EXPECT_EQ(detectLanguage(readFile(fixture.path)).name, fixture.expected)
        << fixture.path.string();
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FixtureTest, ::testing::ValuesIn(fixtures()),
                         [](const ::testing::TestParamInfo<Fixture>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter's name, and no duplicates. Folder and file name are
                             // joined first and cleaned afterwards: C++/tide-box.hpp at index 7
                             // becomes "C___tide_box_hpp_7".
                             std::string name = info.param.path.parent_path().filename().string() +
                                                "_" + info.param.path.filename().string();
                             for (char& c : name) {
                                 // The cast matters because std::isalnum has undefined behaviour
                                 // for negative values other than EOF, and a plain char may be
                                 // negative for a byte outside ASCII.
                                 if (!std::isalnum(static_cast<unsigned char>(c))) {
                                     c = '_';
                                 }
                             }
                             // Cleaning can make two names equal, as a-b.c and a_b.c both turn
                             // into a_b_c. The index keeps them apart, since duplicate test names
                             // are rejected.
                             return name + "_" + std::to_string(info.index);
                         });

// Checks the folders and the detector's list against each other in both directions. A misspelt
// folder fails the first loop, and a language added to the list without a sample fails the second.
TEST(FixtureFolders, NameOnlyLanguagesTheDetectorSuggests) {
    std::set<std::string> folders;
    for (const Fixture& fixture : fixtures()) {
        folders.insert(fixture.expected);
    }
    for (const std::string& folder : folders) {
        // The empty label comes from the "none" folder, which stands for no suggestion and so has
        // no entry in the language list.
        if (!folder.empty()) {
            EXPECT_NE(std::find(detect::SUGGESTED_LANGUAGES.begin(),
                                detect::SUGGESTED_LANGUAGES.end(), folder),
                      detect::SUGGESTED_LANGUAGES.end())
                << folder;
        }
    }
    // Every language has at least one fixture.
    for (const std::string_view language : detect::SUGGESTED_LANGUAGES) {
        // The set is ordered by the plain std::string comparison, which offers no lookup by
        // string_view, hence the temporary string.
        EXPECT_TRUE(folders.count(std::string(language))) << language;
    }
}

// Runs the plain and the ranked detection over the same bytes and holds the second to the first:
// the same best name, the same silence, and extra names only where the best one was not declared
// outright. The pastes count only as input here; their labels are not compared.
TEST(Ranked, StartsWithTheDetectionAndAddsOnlyDistinctSuggestedNames) {
    std::vector<Fixture> files = fixtures();
    const std::vector<Fixture> pastes = labelledFiles(GLYPHORA_DETECT_PASTES);
    files.insert(files.end(), pastes.begin(), pastes.end());
    // Guards against a test that passes because it had nothing to read. With an empty or nearly
    // empty paste folder the loop below would check little beyond the fixtures.
    ASSERT_GT(pastes.size(), 400u);
    // Counts the files whose ranking has a second name. At the end more than a quarter of all
    // files must have one: with 500 files 125 is too few and 126 is enough.
    std::size_t withRunnersUp = 0;
    for (const Fixture& file : files) {
        const std::string bytes = readFile(file.path);
        const Detection detection = detectLanguage(bytes);
        std::array<std::string_view, RANKED_LANGUAGES> names;
        const std::size_t count = detectRanked(bytes, names);
        const std::string where = file.path.string();
        // No suggestion must mean no ranking either. The loop goes on to the next file here
        // because the checks below need a first name to compare.
        if (detection.name.empty()) {
            EXPECT_EQ(count, 0u) << where;
            continue;
        }
        // These two bounds are assertions that stop the test, not expectations, because the code
        // below reads names[0] and then the slots up to count. A count of zero or one beyond the
        // array would make those reads meaningless or out of range.
        ASSERT_GE(count, 1u) << where;
        ASSERT_LE(count, RANKED_LANGUAGES) << where;
        EXPECT_EQ(names[0], detection.name) << where;
        // A declared sign states the language itself, so there is nothing to rank behind it. The
        // check relies on DECLARED_SIGN being a confidence value of its own that is compared for
        // equality, not as a threshold.
        if (detection.confidence == DECLARED_SIGN) {
            EXPECT_EQ(count, 1u) << where << ": a declared sign names one language";
        }
        // Starts at 1 because the first name was already compared with the plain detection. The
        // inner loop compares each further name with those before it, the best included: for three
        // names that is 1 with 0, then 2 with 0 and 2 with 1.
        for (std::size_t i = 1; i < count; ++i) {
            EXPECT_NE(std::find(detect::SUGGESTED_LANGUAGES.begin(),
                                detect::SUGGESTED_LANGUAGES.end(), names[i]),
                      detect::SUGGESTED_LANGUAGES.end())
                << where << ": " << names[i];
            for (std::size_t j = 0; j < i; ++j) {
                EXPECT_NE(names[i], names[j]) << where;
            }
        }
        // The comparison adds 1 for a ranking of two or more names and 0 otherwise. Files without
        // a suggestion were skipped above, yet they still count in the total that the final check
        // divides by four.
        withRunnersUp += count > 1;
    }
    // Code that reads like its neighbours (C and C++, JavaScript and TypeScript) is common in
    // the pastes: a ranking that never names a runner-up ranks nothing.
    EXPECT_GT(withRunnersUp, files.size() / 4);
}

// The fixed texts show both ways to a short ranking. Shebang, XML declaration, whole JSON value
// and diff each give one name and no runner-up; prose and empty text give an empty list.
TEST(Ranked, ADeclaredSignOrNoSuggestionGivesItsNameAlone) {
    const struct {
        const char* what;
        std::string_view text;
        std::vector<std::string_view> expected;
    } cases[] = {
        {"a shebang",
         "#!/usr/bin/env python3\nfor i in range(3):\n    print(i)\n",
         {detect::PYTHON}},
        {"an XML declaration", "<?xml version=\"1.0\"?>\n<a><b>c</b></a>\n", {detect::XML}},
        {"a JSON value", "{\"a\": [1, 2, {\"b\": null}]}\n", {detect::JSON}},
        {"a unified diff",
         "--- a/x.c\n+++ b/x.c\n@@ -1 +1 @@\n-int a;\n+long a;\n",
         {detect::DIFF}},
        {"prose", "Dear Anna,\nthe boat is ready.\nSee you soon.\n", {}},
        {"nothing", "", {}},
    };
    for (const auto& c : cases) {
        std::array<std::string_view, RANKED_LANGUAGES> names;
        // Only the first count slots are filled in for the caller, so the comparison below cuts
        // the array there. Comparing the whole array would also compare slots that carry no
        // result.
        const std::size_t count = detectRanked(c.text, names);
        EXPECT_EQ(std::vector<std::string_view>(names.begin(), names.begin() + count), c.expected)
            << c.what;
    }
}

// Only a runner-up the best barely leads is close: the pair a reader would hesitate over.
TEST(Ranked, OnlyARunnerUpTheBestBarelyLeadsIsClose) {
    // Each case fixes the ranking and the close flag together, because having runners-up is not
    // enough to be close: the Python text has two names behind it and is still expected to be a
    // clear answer. Retraining the token table can change these expected rankings.
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string_view> expected;
        bool close;
    } cases[] = {
        {"modern JavaScript that TypeScript reads the same",
         "import { readFile } from \"fs\";\n\nexport function load(path) {\n"
         "  return new Promise((resolve, reject) => {\n"
         "    readFile(path, \"utf8\", (err, data) => (err ? reject(err) : resolve(data)));\n"
         "  });\n}\n",
         {"JavaScript", "TypeScript", "Rust"},
         true},
        {"Python that Go only trails",
         "import os\nimport sys\n\n\ndef main():\n    for name in os.listdir(sys.argv[1]):\n"
         "        print(name)\n\n\nif __name__ == \"__main__\":\n    main()\n",
         {"Python", "Go", "JavaScript"},
         false},
        {"a shebang names one language",
         "#!/usr/bin/env python3\nimport sys\nprint(sys.argv)\n",
         {"Python"},
         false},
        {"prose names none", "The harbour was quiet that morning.\n", {}, false},
    };
    for (const auto& c : cases) {
        const RankedDetection ranked = detectWithRunnersUp(c.text);
        EXPECT_EQ(std::vector<std::string_view>(ranked.names.begin(),
                                                ranked.names.begin() + ranked.count),
                  c.expected)
            << c.what;
        // The best entry of the richer result has to agree with the plain detection, so a caller
        // may use either function without seeing a different language for the same text.
        EXPECT_EQ(ranked.best.name, detectLanguage(c.text).name) << c.what;
        // Where one name or none comes back there is no second to be close to, so the flag must be
        // false. The shebang and the prose cases cover that edge.
        EXPECT_EQ(ranked.secondIsClose, c.close) << c.what;
    }
}

// The ranking runs the classifier at most once more than the plain detection, and only over the
// window.
TEST(Ranked, CostsAtMostOneMoreClassificationOfTheWindow) {
    // Appends whole units until the size is reached, so the text may end up to one unit minus one
    // byte past it. The unit must not be empty, or the loop would not end.
    const auto repeatedTo = [](std::string_view unit, std::size_t size) {
        std::string text;
        while (text.size() < size) {
            text += unit;
        }
        return text;
    };
    // The first two texts are four windows long, to show that the extra work stays inside the
    // window. The last two are short and take other paths: one with the structure of a rare
    // language, one that is plain prose.
    const std::string texts[] = {
        repeatedTo("int f(int a) { return a + 1; } // x y z\n", 4 * DETECTION_BYTE_LIMIT),
        repeatedTo("[server]\nhost = example.org\nport = 8080\n", 4 * DETECTION_BYTE_LIMIT),
        "entity blink is\n  port (clk : in std_logic);\nend entity;\narchitecture rtl of blink "
        "is\nbegin\nend architecture;\n",
        "The harbour was quiet that morning.\n",
    };
    for (const std::string& text : texts) {
        // substr stops at the end of a shorter text, so for the two short texts the window is
        // simply the whole text.
        const std::string_view window = std::string_view(text).substr(0, DETECTION_BYTE_LIMIT);
        SCOPED_TRACE(std::string(text.substr(0, 24)));
        DetectionWork plain;
        detectLanguage(text, &plain);
        // Runs the classifier alone over the window to learn the price of one pass. That price is
        // the whole allowance the ranked detection gets on top of the plain one.
        std::uint64_t classifierSteps = 0;
        detect::classify(detect::TOKEN_TABLE, window, classifierSteps);
        std::array<std::string_view, RANKED_LANGUAGES> names;
        // Each call gets its own counter, so no run's steps leak into another's and the three
        // totals can be compared directly.
        DetectionWork ranked;
        DetectionWork rankedWindow;
        detectRanked(text, names, &ranked);
        detectRanked(window, names, &rankedWindow);
        EXPECT_GE(ranked.steps, plain.steps);
        EXPECT_LE(ranked.steps, plain.steps + classifierSteps);
        // Equal work for the long text and for its window shows that bytes past the window add no
        // steps to the ranking. The upper bound alone would not show it, as a small overrun could
        // hide within the allowance.
        EXPECT_EQ(ranked.steps, rankedWindow.steps);
    }
}

// The text is an owned string so that a case can hold NULs or a generated megabyte. The expected
// name is only a view and has to refer to something that outlives the case, such as a literal or
// one of the detector's constants.
struct TextCase {
    const char* what;
    std::string text;
    std::string_view expected;
};

// Uses an expectation, not an assertion, so one wrong case does not hide those after it. The
// failure message carries the case's description, since the loop gives all of them the same source
// line.
void expectCases(const std::vector<TextCase>& cases) {
    for (const TextCase& c : cases) {
        EXPECT_EQ(detectLanguage(c.text).name, c.expected) << c.what;
    }
}

// The interpreter has to be found behind a path, a version suffix, env, env's own options or a
// variable setting. In "env LC_ALL=C perl -w", for instance, neither env nor the setting is the
// answer.
TEST(StrongSigns, Shebangs) {
    // Many of these texts are nothing but the first line, so no code below it can supply the right
    // name by chance. The exec cases go the other way: /bin/sh is named first, but a later exec of
    // tclsh or wish decides, while an exec of bash leaves the text Shell.
    expectCases({
        {"python with a version", "#!/usr/bin/python3.11\nx = 1\n", detect::PYTHON},
        {"env python", "#!/usr/bin/env python3\nprint(1)\n", detect::PYTHON},
        {"env -S with options", "#!/usr/bin/env -S python3 -u\n", detect::PYTHON},
        {"env with a setting", "#!/usr/bin/env LC_ALL=C perl -w\n", detect::PERL},
        {"sh", "#!/bin/sh\necho hi\n", detect::SHELL},
        {"bash", "#!/bin/bash\n", detect::SHELL},
        {"zsh", "#!/usr/bin/env zsh\n", detect::SHELL},
        {"dash", "#! /bin/dash\n", detect::SHELL},
        {"ksh", "#!/bin/ksh\n", detect::SHELL},
        {"tclsh with a version", "#!/usr/bin/tclsh8.6\nputs hi\n", detect::TCL},
        {"wish", "#!/usr/bin/env wish\n", detect::TCL},
        {"perl", "#!/usr/bin/perl\n", detect::PERL},
        {"php", "#!/usr/bin/php\n<?php echo 1;\n", detect::PHP},
        {"ruby", "#!/usr/bin/env ruby\n", detect::RUBY},
        {"node", "#!/usr/bin/env node\n", detect::JAVASCRIPT},
        {"deno", "#!/usr/bin/env -S deno run\n", detect::JAVASCRIPT},
        {"Rscript", "#!/usr/bin/Rscript\n", detect::R},
        {"lua with a version", "#!/usr/bin/lua5.4\n", detect::LUA},
        {"pwsh", "#!/usr/bin/env pwsh\n", detect::POWERSHELL},
        {"make -f", "#!/usr/bin/make -f\n", detect::MAKEFILE},
        {"shell that restarts under tclsh",
         "#!/bin/sh\n# the next line restarts using tclsh \\\nexec tclsh \"$0\" \"$@\"\nputs hi\n",
         detect::TCL},
        {"shell that restarts under wish", "#!/bin/sh\n# \\\nexec wish8.6 \"$0\" ${1+\"$@\"}\n",
         detect::TCL},
        {"shell that execs another shell stays Shell", "#!/bin/sh\nexec bash \"$0\"\n",
         detect::SHELL},
        {"an interpreter the editor has no language for", "#!/usr/bin/awk -f\n{ print $1 }\n", ""},
        {"a Rust attribute is no shebang",
         "#![allow(dead_code)]\nuse std::io;\n\nfn main() {\n    let x: u32 = 1;\n"
         "    println!(\"{}\", x);\n}\n",
         detect::RUST},
    });
}

// A modeline counts only near the ends of a text, so the cases come in pairs on either side of the
// limit. A Vim line with four lines after it is the fifth from the end and is read; one more line
// after it makes it the sixth, and it is ignored.
TEST(StrongSigns, Modelines) {
    // The Emacs form is accepted on the first line, or on the second below a shebang, even one
    // whose interpreter is unknown; on the fourth line it is plain text. For Fortran the modeline
    // settles only the language, and the indented layout still chooses between free and fixed
    // form.
    expectCases({
        {"vim set ft", "some text\n# vim: set ft=python :\n", detect::PYTHON},
        {"vim filetype", "/* vim: filetype=c */\nint x;\n", detect::C},
        {"vim syntax at the end", "a\nb\nc\nd\ne\nf\ng\nh\n# vim: syntax=tcl\n", detect::TCL},
        {"vim on a last CRLF line without a newline",
         "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\n# vim: ft=ruby", detect::RUBY},
        // Prose around the modeline, which nothing else claims: only its place decides.
        {"vim fifth line from the end",
         "The boat left\nthe harbour at\ndawn, and the\nold ferry stayed\nin its berth\n"
         "all through the day.\n# vim: ft=ruby\nThe gulls cried\nover the pier\nand the tide\n"
         "came in slowly\n",
         detect::RUBY},
        {"vim sixth line from the end is not read",
         "The boat left\nthe harbour at\ndawn, and the\nold ferry stayed\nin its berth\n"
         "all through the day.\n# vim: ft=ruby\nThe gulls cried\nover the pier\nand the tide\n"
         "came in slowly\nat six.\n",
         ""},
        {"vi: at the start", "// vi: ft=javascript\n", detect::JAVASCRIPT},
        {"emacs mode", "# -*- mode: ruby; coding: utf-8 -*-\nx\n", detect::RUBY},
        {"emacs bare mode", "/* -*- C++ -*- */\nint x;\n", detect::CPP},
        {"emacs after a shebang", "#!/bin/frob\n;; -*- mode: emacs-lisp -*-\n", detect::LISP},
        {"emacs line far down is not a modeline",
         "Notes on the boat\nand the harbour\nfor next week\n# -*- mode: ruby -*-\n", ""},
        {"vim fortran takes its form from the layout",
         "! vim: ft=fortran\nprogram p\n  x = 1\nend program p\n", detect::FORTRAN_FREE},
    });
}

// Several of these texts match more than one header, and the more specific one has to win. An XML
// declaration alone means XML, but followed by an HTML doctype it means HTML. Leading comments and
// a byte order mark must not hide the sign that comes after them.
TEST(StrongSigns, DocumentHeaders) {
    expectCases({
        {"xml declaration", "<?xml version=\"1.0\"?>\n<a/>\n", detect::XML},
        {"xhtml with a declaration",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE html>\n<html><body/></html>\n", detect::HTML},
        {"php", "<?php\necho 1;\n", detect::PHP},
        {"doctype html any case", "<!doctype HTML>\n<p>x\n", detect::HTML},
        {"postscript", "%!PS\n/a 1 def\n", detect::POSTSCRIPT},
        {"latex class after comments", "% notes\n\\documentclass{book}\n", detect::LATEX},
        {"git diff", "diff --git a/x b/x\nindex 1..2\n--- a/x\n+++ b/x\n@@ -1 +1 @@\n-a\n+b\n",
         detect::DIFF},
        {"json array", "[{\"a\": 1}, {\"a\": 2}]\n", detect::JSON},
        {"json with comments", "// settings\n{ \"a\": [1, 2, {\"b\": null}] }\n", detect::JSON},
        {"json after a byte order mark", "\xEF\xBB\xBF{\"a\": true}", detect::JSON},
    });
}

// Only a declared sign may change a tab unasked: a few typed words must never count as one,
// whatever language the statistics or the keyword counts lean to.
TEST(StrongSigns, OnlySignsThatNameTheLanguageOutrightAreDeclared) {
    // The flag says whether the confidence must equal DECLARED_SIGN. The test leaves the name
    // itself unchecked: the Batch text without "echo off" is still named Batch in the structure
    // test, but it must not count as declared.
    const struct {
        const char* what;
        std::string text;
        bool declared;
    } cases[] = {
        {"shebang", "#!/bin/sh\necho hi\n", true},
        {"modeline", "x\n# vim: set ft=python :\n", true},
        {"xml declaration", "<?xml version=\"1.0\"?>\n<a/>\n", true},
        {"a whole json value", "{\"name\": \"glyphora\", \"files\": [1, 2]}\n", true},
        {"unified diff", "--- a/x\n+++ b/x\n@@ -1 +1 @@\n-a\n+b\n", true},
        {"latex class", "\\documentclass{article}\n", true},
        {"a json value still open as typed", "{\"name\": \"gly", false},
        {"a word in brackets", "(a)", false},
        {"a greeting with a placeholder", "Hello {name},", false},
        {"a chat line", "[10:01] alice: lunch?", false},
        {"a note with braces", "Pay rent {on the 1st}\n", false},
        {"two headings", "# Shopping\n# Errands\n", false},
        {"a hosts file", "127.0.0.1 localhost\n::1 localhost\n", false},
        {"keywords of a rare language", "LIBRARY IEEE;\nUSE IEEE.STD_LOGIC_1164.ALL;\n", false},
        {"batch without echo off", "rem build\r\nsetlocal\r\nset X=%~dp0\r\ngoto :eof\r\n", false},
        {"python by its statistics", "def fib(n):\n    a, b = 0, 1\n    return a\n", false},
    };
    for (const auto& c : cases) {
        const Detection detection = detectLanguage(c.text);
        // Comparing two booleans checks both directions at once: a real sign that loses its rank
        // fails, and so does a guess that gains it. The message shows the name and the confidence,
        // since the comparison itself prints only true or false.
        EXPECT_EQ(detection.confidence == DECLARED_SIGN, c.declared)
            << c.what << ": \"" << detection.name << "\" at " << detection.confidence;
    }
}

// These languages are recognised by how their lines fit together. Two texts hold the rules back
// from neighbours: an assembly label over tab-indented instructions has the outline of a make
// rule, and Tcl's modulo operator uses the percent sign that marks a Batch variable.
TEST(StrongSigns, StructureOfRareLanguages) {
    expectCases({
        {"vhdl in capitals", "LIBRARY IEEE;\nUSE IEEE.STD_LOGIC_1164.ALL;\nENTITY x IS\nEND x;\n",
         detect::VHDL},
        {"verilog without timescale", "module m(input a, output b);\n  assign b = a;\nendmodule\n",
         detect::VERILOG},
        {"batch without echo off", "rem build\r\nsetlocal\r\nset X=%~dp0\r\ngoto :eof\r\n",
         detect::BATCH},
        {"powershell functions",
         "function Get-Thing {\n  param([string]$Name)\n  if ($Name -eq $null) { return }\n"
         "  Write-Output $Name\n}\n",
         detect::POWERSHELL},
        {"pascal unit",
         "unit Shapes;\n\n{$mode objfpc}\n\ninterface\n\nuses SysUtils;\n\n"
         "function Area(W, H: Integer): Integer;\n\nimplementation\n\n"
         "function Area(W, H: Integer): Integer;\nbegin\n  Result := W * H;\nend;\n\nend.\n",
         detect::PASCAL},
        {"makefile of assignments and includes",
         "# The tide tables.\n\nsubdir := tides\n\ninclude ../Makeconfig\n\n"
         "routines := tide-read tide-write\ntests += tst-tide\n\ninclude ../Rules\n",
         detect::MAKEFILE},
        {"makefile of rules and recipes",
         ".PHONY: all clean\n\nall: tides\n\ttouch $(OUT)\n\nclean:\n\trm -f $(OUT)\n",
         detect::MAKEFILE},
        {"assembly labels over tab-indented instructions are no make rules",
         "\t.text\n\t.globl add\nadd:\n\tmovl %edi, %eax\n\taddl %esi, %eax\n\tret\n"
         "sub:\n\tmovl %edi, %eax\n\tsubl %esi, %eax\n\tret\n",
         detect::ASSEMBLY},
        {"d module and its imports",
         "/* Tide tables. */\nmodule harbour.tides;\n\nimport core.stdc.stdlib;\n"
         "import std.stdio;\n",
         detect::D},
        {"TCL's modulo is no Batch variable",
         "proc wrap {a b} {\n    set r [expr {$a % $b}]\n    set q [expr {$a % 7}]\n"
         "    set s [expr {$b % 3}]\n    return $r\n}\n",
         detect::TCL},
        {"nsis functions",
         "Function .onInit\n  StrCmp $0 \"\" done\n  done:\nFunctionEnd\n"
         "Section \"Main\"\nSectionEnd\n",
         detect::NSIS},
    });
}

// Each text sits near the border between languages that share much of their syntax, and differs
// from its neighbour in a feature that settles it. The ini and TOML texts both have bracketed
// sections, but only the TOML one has quoted strings, a bare date, an array and a boolean. When a
// rule changes, look at both sides of its pair.
TEST(Confusions, Pairs) {
    // The two Fortran texts differ in layout. In fixed form a C in column 1 marks a comment and
    // statements start in column 7, after six blanks; the free-form text starts its statements at
    // column 1 and indents at will.
    expectCases({
        {"C header without C++",
         "#include <stdio.h>\ntypedef struct point {\n  int x, y;\n} "
         "point;\nint point_add(point *a, const point *b);\n"
         "void point_print(const point *p);\n",
         detect::C},
        {"C++ header by its templates",
         "#include <vector>\nnamespace geo {\ntemplate <typename T>\nstruct point {\n  T x, y;\n};"
         "\n}\n",
         detect::CPP},
        {"TypeScript by its annotations",
         "import { x } from './x';\nexport function add(a: number, b: number): number {\n"
         "  return a + b;\n}\nconst name: string = 'x';\n",
         detect::TYPESCRIPT},
        {"JavaScript without them, long enough to show one",
         "import { x } from './x';\n\nexport function add(a, b) {\n  return a + b;\n}\n\n"
         "export function scale(items, factor) {\n  return items.map((item) => {\n"
         "    const value = item.value * factor;\n    return { ...item, value };\n  });\n}\n\n"
         "export class Box {\n  constructor(width, height) {\n    this.width = width;\n"
         "    this.height = height;\n  }\n\n  area() {\n    return this.width * this.height;\n"
         "  }\n}\n\nconsole.log(add(1, 2), x);\n",
         detect::JAVASCRIPT},
        {"ini with sections",
         "[server]\nhost = example.org\nport = 8080\n\n[client]\n"
         "retries = 3\nname = harbour tool\n",
         detect::INI},
        {"properties without sections",
         "# labels\nlabel.open=Open\nlabel.save=Save\nlabel.close=Close\nlabel.quit=Quit\n",
         detect::PROPERTIES},
        {"TOML by its typed values",
         "title = \"tides\"\n\n[owner]\nname = \"Anna\"\nsince = 2019-05-27\n\n[limits]\n"
         "ports = [8000, 8001]\nenabled = true\n",
         detect::TOML},
        {"a .sty wrapper with LaTeX's \\ProvidesPackage",
         "\\input tides.tex\n\\ProvidesPackage{tides}[2024/01/01]\n\\endinput\n", detect::LATEX},
        {"plain TeX macros that define their own \\begin",
         "\\catcode`\\@=11\n\\def\\begin#1{\\csname#1\\endcsname}\n\\def\\end#1{\\relax}\n"
         "\\begin{box}\\end{box}\n\\endinput\n",
         detect::TEX},
        {"C++ guess over an ECMAScript module",
         "/**\n * Copyright (c) the tide authors.\n */\n\nimport Tide from './Tide';\n\n"
         "let Settings: {\n  get(key: string): any,\n  set(value: Object): void,\n};\n"
         "export default Settings;\n",
         detect::TYPESCRIPT},
        {"a C file whose licence comment reads like assembly lines",
         "/* Tables for the harbour codec.\n   Copyright (C) 2024 The Harbour Authors.\n"
         "   This file is free software; you can\n   redistribute it under the usual terms\n"
         "   of the licence that came with it.  */\n\n#include <stdint.h>\n\n"
         "#define TABLES <harbour.h>\n#define CHARSET_NAME \"HARBOUR//\"\n"
         "#define HAS_HOLES 0\n\n#include <codec-gap.c>\n",
         detect::C},
        {"Python whose comment head tilts the table",
         "# (c) 2024 The Harbour Project\n# Licensed under the usual terms (see COPYING)\n\n"
         "from __future__ import (absolute_import, division)\n__metaclass__ = type\n\n"
         "import os\n\nfrom harbour.tides import table\n",
         detect::PYTHON},
        {"Ruby's :nodoc: blocks are not Python's",
         "module Harbour\n  class Tide # :nodoc:\n    def self.included(base) #:nodoc:\n"
         "      base.extend(ClassMethods)\n    end\n\n    def height(at) # :nodoc:\n"
         "      @heights.fetch(at) { 0 }\n    end\n  end\nend\n",
         detect::RUBY},
        {"Pascal's brace comment head",
         "{******************************************************************}\n"
         "{                                                                  }\n"
         "{ Tide table interface unit for Object Pascal                      }\n"
         "{                                                                  }\n"
         "{ Portions are copyright the harbour authors.                      }\n"
         "{******************************************************************}\n",
         detect::PASCAL},
        {"C++ by its qualified names",
         "#include <stdio.h>\n\nextern template struct unique_symbol<9>;\n\nint\n"
         "global_function (void)\n{\n  return unique_symbol<9>::value + harbour::tide::level;\n}\n",
         detect::CPP},
        {"C++ by the headers it includes",
         "/* Tide tables. */\n#ifndef TIDE_TABLE_H\n#define TIDE_TABLE_H\n\n"
         "#include \"harbour/config.hpp\"\n#include <harbour/detail/table.hpp>\n\n"
         "#endif\n",
         detect::CPP},
        {"plain TeX", "\\def\\x{1}\n\\catcode`\\@=11\n\\hbox{\\x}\n\\vskip 1em\n\\bye\n",
         detect::TEX},
        {"LaTeX without a class",
         "\\begin{itemize}\n\\item one\n\\item two\n\\end{itemize}\n"
         "\\section{Next}\n\\newcommand{\\x}{1}\n",
         detect::LATEX},
        {"fixed-form Fortran",
         "C     COMMENT\n      SUBROUTINE S(X)\n      REAL X\n"
         "      X = 1.0\n      RETURN\n      END\n",
         detect::FORTRAN_FIXED},
        {"free-form Fortran",
         "program p\n  implicit none\n  integer :: i\n  do i = 1, 3\n"
         "    print *, i\n  end do\nend program p\n",
         detect::FORTRAN_FREE},
    });
}

// These texts hold few words a statistical table could weigh, such as comment heads, documentation
// stubs and short lists, so their line shapes have to carry the decision. The last two look like
// TeX and Markdown in places and must still give no name, which keeps the shapes from matching too
// freely.
TEST(ShapeFallbacks, NameWhatTheTableIsUnsureOf) {
    expectCases({
        {"lua documentation stubs",
         "--- Reading tide tables.\n-- @module tides\n\nlocal tides = {}\n\n---\n"
         "-- Opens a table by its harbour name.\nfunction tides.open(name) end\n\n---\n"
         "-- Closes the table.\nfunction tides.close(t) end\n\nreturn tides\n",
         detect::LUA},
        {"a Lisp file's comment head",
         ";;;; tides.lisp: the tide tables\n\n;;;; This file is part of the harbour system.\n"
         ";;;; It may be copied under the usual terms.\n;;;;\n;;;; See the README.\n",
         detect::LISP},
        {"emacs lexical-binding line",
         ";;; tides.el --- tide tables  -*- lexical-binding: t; -*-\n", detect::LISP},
        {"markdown pipe table",
         "Tide role\n\n| name | type | meaning |\n|------|------|---------|\n"
         "| height | float | metres above the chart datum |\n",
         detect::MARKDOWN},
        {"markdown page that opens with its heading",
         "## Reading the tides\n\nLearn how to read a tide table before you sail.\n",
         detect::MARKDOWN},
        {"yaml playbook that runs shell commands",
         "---\n# Stops the tide service.\n- name: stop the service\n  hosts: harbour\n"
         "  tasks:\n    - name: stop it\n      shell: systemctl stop tides; rm -f /run/tides\n"
         "    - name: say so\n      command: echo stopped\n",
         detect::YAML},
        {"yaml changelog of nested mappings",
         "ancestor: null\nreleases:\n  1.1.0:\n    changes:\n      minor_changes:\n"
         "      - The tide tables are read lazily.\n    release_date: '2024-05-01'\n",
         detect::YAML},
        {"plain TeX macros with few tokens",
         "% tides.tex: tide tables for plain TeX\n\\catcode`\\@=11\n\\let\\tidefont\\relax\n"
         "\\let\\tidebox\\relax\n\\def\\tide#1{\\hbox{#1}}\n\\endinput\n",
         detect::TEX},
        {"a README that shows how to input a macro file",
         "The tide macros\n\nTo use them, put these lines at the top of your document and\n"
         "run it through TeX as usual. Nothing else needs to change in it.\n\n"
         "  \\input tides\n  \\input tides-extra\n  \\input tides-fonts\n\n"
         "Send reports to the harbour office; we answer within the week.\n"
         "The tables follow the almanac of the current year and are\nupdated every spring.\n",
         ""},
        {"a block of # comments is no Markdown heading",
         "# This source is the harbour authors' work.\n# The list of authors is in the main\n"
         "# distribution, at the usual place.\n\nAnna Berg <anna@example.org>\n",
         ""},
    });
}

// Machine output and system files are full of punctuation that resembles code: a Java trace names
// classes and methods, and fstab comments hold tags in angle brackets. The last two cases mark the
// limit, since real Markdown also uses [x] boxes and lines that start with a number.
TEST(PlainData, SystemFilesAndPastedOutputGiveNoSuggestion) {
    expectCases({
        {"a Java stack trace",
         "java.lang.IllegalStateException: closed\n\tat org.tide.Pump.run(Pump.java:88)\n"
         "\tat org.tide.Main.main(Main.java:12)\nCaused by: java.io.IOException\n"
         "\tat org.tide.Pipe.open(Pipe.java:40)\n",
         ""},
        {"a Python traceback",
         "Traceback (most recent call last):\n  File \"tide.py\", line 9, in <module>\n"
         "    main()\n  File \"tide.py\", line 5, in main\n    raise ValueError(x)\n"
         "ValueError: 3\n",
         ""},
        {"passwd lines",
         "root:x:0:0:root:/root:/bin/bash\nsync:x:4:65534:sync:/bin:/bin/sync\n"
         "eva:x:1001:1001:Eva,,,:/home/eva:/bin/zsh\n",
         ""},
        {"a hosts file",
         "# local names\n127.0.0.1 localhost\n10.1.2.3   harbour harbour.lan\n"
         "::1 ip6-localhost ip6-loopback\n",
         ""},
        {"fstab lines",
         "# <file system> <mount point> <type> <options> <dump> <pass>\n"
         "UUID=12ab / ext4 errors=remount-ro 0 1\n/dev/sdb1 /srv/data xfs defaults 0 2\n"
         "/swapfile none swap sw 0 0\n",
         ""},
        {"CODEOWNERS lines",
         "# who reviews what\n*.go @harbour/backend\n/web/ @ann @lee\ndocs/* @writers\n", ""},
        {"a checklist of [x] boxes",
         "Before the trip\n[x] passports\n[ ] charger\n[ ] the cat's food\n", ""},
        {"a Markdown task list stays Markdown",
         "## Plan\n\n- [x] write the `parser`\n- [ ] add the tests\n- [ ] tag the release\n",
         detect::MARKDOWN},
        {"a numbered list is no hosts file",
         "## Steps\n\n1. Fetch the code\n2. Run `cmake`\n3. Open the app\n", detect::MARKDOWN},
    });
}

// Braces or equals signs alone must not make a text JSON or Properties. The cases set near misses
// beside real ones: require lines with dots and equals signs are JavaScript, export lines with
// types are TypeScript, and plain dotted keys remain Properties.
TEST(Rules, KeyValueAndJsonNeedTheirOwnLines) {
    expectCases({
        {"a note with {braces}",
         "Plans for Saturday {tentative}:\n{lunch} at the harbour cafe\n"
         "{walk} along the cliffs if it is dry\n{evening} films at Ann's\n",
         ""},
        {"a greeting with a placeholder", "Hello {name},\n\nyour order has shipped.\n", ""},
        {"a module stub of require lines is no Properties file",
         "var convert = require('./convert'),\n    func = convert('pad', require('../pad'));\n\n"
         "func.placeholder = require('./placeholder');\nmodule.exports = func;\n",
         detect::JAVASCRIPT},
        {"a shell start-up file",
         "HISTSIZE=5000\nexport EDITOR=nano\nexport PATH=\"$HOME/.local/bin:$PATH\"\n"
         "alias la='ls -A'\nPS1='\\u@\\h:\\w\\$ '\n",
         detect::SHELL},
        {"TypeScript's exports are no shell assignments",
         "export const HIGH = 4;\nexport const LOW = 1;\nexport type Tide = { high: number };\n"
         "export function rise(t: Tide): number {\n  return t.high - LOW;\n}\n",
         detect::TYPESCRIPT},
        {"Properties lines stay Properties",
         "app.name=Harbour\napp.port=8080\ndb.user=tide\ndb.pool.size=4\n", detect::PROPERTIES},
    });
}

// Java and C# share most of their keywords, as PHP and Perl share the dollar sign and the arrow.
// The texts are therefore built around idioms only one side has, such as System.out against
// Console.WriteLine, or foreach with "as" against "my".
TEST(Rules, IdiomsDecideJavaCSharpAndPhp) {
    expectCases({
        {"Java's entry point and printing",
         "public class Tide {\n    public static void main(String[] args) {\n"
         "        int high = 4;\n        System.out.println(\"high \" + high);\n    }\n}\n",
         detect::JAVA},
        {"Java's annotations and streams",
         "@Override\npublic List<String> names() {\n    return ships.stream()\n"
         "        .map(Ship::name)\n        .collect(Collectors.toList());\n}\n",
         detect::JAVA},
        {"C#'s using and console",
         "using System;\n\nclass Tide\n{\n    static void Main(string[] args)\n    {\n"
         "        Console.WriteLine(\"high\");\n    }\n}\n",
         detect::CSHARP},
        {"C#'s properties",
         "namespace Harbour.Tides;\n\npublic class Ship\n{\n"
         "    public string Name { get; set; }\n    public int Berth => 4;\n}\n",
         detect::CSHARP},
        {"PHP without its opening tag",
         "function total($items) {\n    $sum = 0;\n    foreach ($items as $item) {\n"
         "        $sum += $item->price;\n    }\n    return $sum;\n}\n",
         detect::PHP},
        {"Perl's arrows stay Perl",
         "use strict;\nmy $ship = Ship->new();\n$ship->berth(4);\nprint $ship->name;\n",
         detect::PERL},
        {"jQuery stays JavaScript",
         "$(function () {\n    $('#go').on('click', function () {\n"
         "        $('.tide').toggle();\n    });\n});\n",
         detect::JAVASCRIPT},
    });
}

// A comment alone shows only which marker it uses, and many languages share each of these markers,
// so the right answer is none. The last two cases check that code still counts when it follows a
// comment on the same line, and that preprocessor lines starting with # are not taken for
// comments.
TEST(Rules, CommentsInASyntaxManyLanguagesShareNameNone) {
    expectCases({
        {"a licence header in a block comment",
         "/*\n * Copyright 2026 The Harbour Authors\n *\n * Licensed under the terms of the "
         "licence in the LICENSE file;\n * you may not use this file except in compliance.\n */\n",
         ""},
        {"a block comment without stars",
         "/*\n   Harbour tides, a small library.\n   Written by Ann Berg.\n*/\n", ""},
        {"// lines", "// The tide tables.\n// Kept by the harbour office.\n", ""},
        {"# lines", "# Harbour tides\n#\n# Copyright 2026 Ann Berg\n", ""},
        {"-- lines", "-- The berths of the harbour\n-- and who holds them.\n", ""},
        {"code after a comment's end, as a minified file has",
         "/*!\n  Theme: Harbour\n  Author: Ann Berg\n*/pre code.hb{display:block;padding:1em}"
         ".hb{color:#eff;background:#263238}.hb-comment{color:#546e7a}\n",
         detect::CSS},
        {"a header guard is code, not comments",
         "#ifndef TIDE_H\n#define TIDE_H\nint high_water(int day);\n#endif\n", detect::C},
    });
}

TEST(OddInputs, GiveNoSuggestionOrTheRightOne) {
    const std::string python = "import os\n\ndef main():\n    print(os.getcwd())\n";
    std::string withNuls = python;
    // "import os" and its newline take ten bytes, so the three NULs land at the start of the
    // second line, between two intact pieces of code. The count constructor is needed because a
    // literal of NULs would be read as an empty C string.
    withNuls.insert(10, std::string(3, '\0'));
    // Puts several kinds of broken UTF-8 into a trailing comment: a lead byte followed by a blank,
    // two bytes that occur in no valid sequence, and a continuation byte on its own. The code
    // before it is untouched, so Python must still be found.
    std::string invalidUtf8 = python + "# caf\xE9 \xFF\xFE\x80\n";
    expectCases({
        {"empty", "", ""},
        {"blanks", " \t\r\n\n   \n", ""},
        {"only NULs", std::string(1000, '\0'), ""},
        {"NULs inside code", withNuls, detect::PYTHON},
        {"invalid UTF-8 inside code", invalidUtf8, detect::PYTHON},
        {"random high bytes", std::string(5000, '\xC3'), ""},
        {"one line of 1 MiB", std::string(1 << 20, 'a'), ""},
        {"a lone shebang marker", "#!", ""},
    });
}

// Text that ends exactly where its buffer ends, as a view of an editor's document does: under
// AddressSanitizer a read past the last byte fails the test.
TEST(OddInputs, TextsThatEndMidLineAreReadOnlyToTheirLastByte) {
    // Both texts stop inside the label field of a fixed-form line, before the column where a
    // statement would start. Code that looks at a fixed column without checking the line's length
    // would run past the end here.
    const std::string endings[] = {
        // Fixed-form Fortran whose last line is a short label with no statement.
        "C     SUM OF THE FIRST N NUMBERS\n      PROGRAM SUMS\n      INTEGER N\n"
        "      N = 10\n   10 CONTINUE\n      END\n2",
        "      PROGRAM P\n      X = 1\n      END\n 12 ",
    };
    for (const std::string& text : endings) {
        // A std::string keeps a terminating NUL after its text, so reading one byte too far in it
        // would go unnoticed. This heap block has exactly the text's size, which puts the first
        // byte past the end outside the allocation.
        const auto exact = std::make_unique<char[]>(text.size());
        std::copy(text.begin(), text.end(), exact.get());
        const Detection detection = detectLanguage(std::string_view(exact.get(), text.size()));
        // The name is only loosely checked, since either no suggestion or one of the Fortran forms
        // will do. What the test is after is the reading itself.
        EXPECT_TRUE(detection.name.empty() || detection.name.starts_with("Fortran")) << text;
    }
}

TEST(OddInputs, ReadsOnlyTheWindow) {
    // Five bytes over the limit are cut off, and a text shorter than the limit comes back whole,
    // as the next check shows.
    EXPECT_EQ(detectionWindow(std::string(DETECTION_BYTE_LIMIT + 5, 'x')).size(),
              DETECTION_BYTE_LIMIT);
    EXPECT_EQ(detectionWindow("abc"), "abc");

    // A sign past the window is not seen.
    std::string text(DETECTION_BYTE_LIMIT, ' ');
    // The blanks before this fill the window exactly, so the first byte added here is already
    // outside it. Were any of it read, the XML declaration, the shebang or the modeline would
    // produce a name.
    text += "\n<?xml version=\"1.0\"?>\n#!/bin/sh\nvim: set ft=python:\n";
    EXPECT_EQ(detectLanguage(text).name, "");
    // JSON cut by the window is still JSON.
    std::string json = "[";
    // Grows the array at least 100 bytes past the window, so the detector sees an opening bracket
    // without its closing one. A check that insisted on a complete value would reject this text.
    while (json.size() < DETECTION_BYTE_LIMIT + 100) {
        json += "{\"key\": \"value\", \"n\": 12},\n";
    }
    json += "{}]";
    EXPECT_EQ(detectLanguage(json).name, detect::JSON);
}

// `unit` repeated after `head` until the text holds at least `size` bytes, then `tail`.
std::string repeated(std::string_view head, std::string_view unit, std::size_t size,
                     std::string_view tail = {}) {
    std::string text(head);
    // The tail counts towards the size, so the result is at least that long and at most one unit
    // minus a byte longer, unless head and tail alone exceed it. With a 1-byte head, a 27-byte
    // unit and a 3-byte tail, 16384 bytes take 607 units and give 16393. The unit must not be
    // empty.
    while (text.size() + tail.size() < size) {
        text += unit;
    }
    return text += tail;
}

// Creates a new counter for each call, so two results can be compared without subtracting earlier
// work. The name found is dropped; tests that depend on it check it separately.
std::uint64_t detectionSteps(std::string_view text) {
    DetectionWork work;
    detectLanguage(text, &work);
    return work.steps;
}

// The fields are views of literals, which makes a case cheap to list. The tail has a default, so
// only a text that needs closing, such as a JSON array, has to give one.
struct WorkCase {
    const char* what;
    std::string_view head;
    std::string_view unit;
    std::string_view expected; // the detection, to show which pass decided it
    std::string_view tail = {};
};

// Texts that a pass before the classifier decides, after reading all of them: their work is the
// rules' alone, and grows with the text as the reading does.
TEST(Work, TheRulesThatReadTheWholeTextAreCounted) {
    const WorkCase cases[] = {
        {"a JSON value, by the validator", "[", "{\"key\": \"value\", \"n\": 12},\n", detect::JSON,
         "{}]"},
        {"Batch, by the structure rules", "@echo off\r\n", "copy a.txt b.txt\r\n", detect::BATCH},
        {"ini, by the key-value rules", "[tides]\n", "height = 3\n", detect::INI},
        {"a unified diff, by the document rules", "--- a/t.txt\n+++ b/t.txt\n@@ -1 +1 @@\n",
         "-low water\n+high water\n", detect::DIFF},
        {"CSV, by the plain-data rules", "", "harbour,3.25,high\n", ""},
        {"a Markdown table, by the line rules", "| tide | height |\n|------|--------|\n",
         "| high | 3.25 |\n", detect::MARKDOWN},
    };
    for (const WorkCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = repeated(c.head, c.unit, 16 * 1024, c.tail);
        // Doubles the real length, not the requested one, because whole units overshoot. For the
        // JSON case, 16393 bytes lead to a target of 32786 and a text of 32809. The bound below
        // allows for those 23 extra bytes; as the second text is at least twice the first, its
        // unsigned subtraction cannot wrap.
        const std::string twice = repeated(c.head, c.unit, 2 * text.size(), c.tail);
        // Step counts say something about a pass only if that pass made the decision. If the name
        // changes, the test stops here and does not go on to measure some other path.
        ASSERT_EQ(detectLanguage(text).name, c.expected);
        ASSERT_EQ(detectLanguage(twice).name, c.expected);
        const std::uint64_t steps = detectionSteps(text);
        const std::uint64_t stepsTwice = detectionSteps(twice);
        // At least one step per byte shows that the reading is counted at all. Without this lower
        // bound, a pass that forgot to add its work would satisfy the linear limit with ease.
        EXPECT_GE(steps, text.size());
        EXPECT_GE(stepsTwice, twice.size());
        // Linear: a pass that read the text once per line would quadruple here.
        EXPECT_LE(stepsTwice, 2 * steps + 2 * (twice.size() - 2 * text.size()) + 64);
    }
}

// Signs at the text's ends are read there only: their work does not grow with the text, but it
// is counted.
TEST(Work, SignsAtTheEndsCostWhatTheyRead) {
    const WorkCase cases[] = {
        {"a shebang", "#!/usr/bin/env python3\n", "print(1)\n", detect::PYTHON},
        {"a modeline", "# vim: set ft=python:\n", "x = 1\n", detect::PYTHON},
    };
    for (const WorkCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = repeated(c.head, c.unit, 16 * 1024);
        // Both texts begin with the same head and end in the same repeated lines, so a search at
        // either end meets the same bytes. Only the middle grows.
        const std::string twice = repeated(c.head, c.unit, 2 * text.size());
        ASSERT_EQ(detectLanguage(text).name, c.expected);
        const std::uint64_t steps = detectionSteps(text);
        EXPECT_GE(steps, c.head.size());
        // The text is at least 16384 bytes long, so fewer than 1024 steps rules out a pass over
        // all of it. The exact equality below then shows that the cost does not depend on the
        // length.
        EXPECT_LT(steps, 1024u);
        EXPECT_EQ(detectionSteps(twice), steps);
    }
}

// A text the classifier reads is read by the line walk and the confusion or shape rules too.
TEST(Work, CountsTheRulesBesideTheClassifier) {
    const WorkCase cases[] = {
        {"C++, resolved among the C family", "",
         "template <typename T>\nclass Box {\npublic:\n    explicit Box(T v) : value_(v) {}\n"
         "private:\n    T value_;\n};\n\nint twice(int x) { return std::max(x, 0) * 2; }\n",
         detect::CPP},
        {"prose, read by every shape rule", "",
         "The harbour was quiet that morning. Most of the boats had left before dawn.\n"
         "Only the old ferry was still tied to the pier with its paint peeling.\n\n",
         ""},
    };
    for (const WorkCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = repeated(c.head, c.unit, 16 * 1024);
        ASSERT_EQ(detectLanguage(text).name, c.expected);
        // Measures the classifier on its own, so the check below can demand its steps plus at
        // least one more per byte. A detection that reported only the classifier's work would fall
        // short by the length of the text.
        std::uint64_t classifierSteps = 0;
        detect::classify(detect::TOKEN_TABLE, text, classifierSteps);
        EXPECT_GE(detectionSteps(text), classifierSteps + text.size());
    }
}

// A line's searches that go on from match to match cost in proportion to the line, however long
// it is and however many matches it holds.
TEST(Work, OneLongLineCostsInProportionToItsLength) {
    // Each entry is a head and a unit without a newline, so the repeated text is a single line.
    // The units hold partial matches that make a search stop and go on, thousands of times in one
    // line.
    const std::pair<std::string_view, std::string_view> lines[] = {
        {"", "xnamespace xtemplate "}, // C++'s words inside longer ones
        {"", " :: "},                  // no qualified name
        {"set ", "%x "},               // no Batch variable
        {"", "goto x: "},              // a colon, but no "goto :"
        {"vim: ", "xft= "},            // a modeline without its file type
    };
    for (const auto& [head, unit] : lines) {
        SCOPED_TRACE(unit);
        const std::string line = repeated(head, unit, 16 * 1024);
        const std::string twice = repeated(head, unit, 2 * line.size());
        const std::uint64_t steps = detectionSteps(line);
        EXPECT_GE(steps, line.size());
        // Going back to the start of the line after each match would make the work grow with the
        // square of the length, about four times for a doubled line. The fixed 64 steps leave room
        // for small costs that do not scale.
        EXPECT_LE(detectionSteps(twice), 2 * steps + 64);
    }
}

// Each pass that walks the whole text adds at least its bytes, and no more than a fixed number
// of times them.
TEST(Work, EveryWholeTextPassAddsWhatItReads) {
    using Pass = std::string_view (*)(std::string_view, std::uint64_t&);
    // Gives all passes one signature, text in and steps added to a counter, so a single loop can
    // measure them. Functions of another shape are wrapped in lambdas, which convert to the plain
    // pointer only as long as they capture nothing.
    struct PassCase {
        const char* name;
        Pass pass;
        std::string_view head;
        std::string_view unit;
    };
    // Lines that reach each pass's searches: TeX commands, Lisp and Lua comments, keys, headings.
    constexpr std::string_view LINES = "\\def\\tide{3}\n;;; harbour\n-- tide\nlocal x = 1\n"
                                       "key: value\n  nested: [1, 2]\n# Tides\n";
    const PassCase passes[] = {
        {"fortranForm", detect::fortranForm, "", LINES},
        {"luaLanguage", detect::luaLanguage, "", LINES},
        {"pythonLanguage", detect::pythonLanguage, "", LINES},
        {"yamlLanguage", detect::yamlLanguage, "", LINES},
        {"texLanguage", detect::texLanguage, "", LINES},
        {"lispCommentLanguage", detect::lispCommentLanguage, "", LINES},
        {"markdownLanguage", detect::markdownLanguage, "", LINES},
        {"surveyText",
         [](std::string_view text, std::uint64_t& steps) {
             // The survey's own result is dropped and an empty view returned, purely to fit the
             // common signature.
             detect::surveyText(text, steps);
             return std::string_view{};
         },
         "", LINES},
        {"isJsonText",
         [](std::string_view text, std::uint64_t& steps) {
             // The text for this pass opens an array and has no closing bracket, because no tail
             // is given. The validator must read on to the last byte, and the name returned here
             // is not checked.
             return detect::isJsonText(text, true, steps) ? detect::JSON : std::string_view{};
         },
         "[", "{\"tide\": [3.25, true, null]}, // high\n"},
    };
    for (const auto& [name, pass, head, unit] : passes) {
        SCOPED_TRACE(name);
        const std::string text = repeated(head, unit, 16 * 1024);
        const std::string twice = repeated(head, unit, 2 * text.size());
        // The passes add to the counter they are given and do not reset it, so each measurement
        // starts from its own zero.
        std::uint64_t steps = 0;
        std::uint64_t stepsTwice = 0;
        pass(text, steps);
        pass(twice, stepsTwice);
        EXPECT_GE(steps, text.size());
        // Caps a pass at 64 steps per byte, with one byte's worth of slack for fixed costs. The
        // line after it compares the two lengths, which catches growth that is still under this
        // cap at 16 KiB.
        EXPECT_LE(steps, 64 * (text.size() + 1));
        EXPECT_LE(stepsTwice, 2 * steps + 64 * (twice.size() - 2 * text.size()) + 64);
    }
}

TEST(OddInputs, WorkIsBoundedByTheWindow) {
    std::string line = "int f(int a) { return a + 1; } // x y z\n";
    std::string large;
    while (large.size() < 4 * DETECTION_BYTE_LIMIT) {
        large += line;
    }
    DetectionWork small;
    DetectionWork whole;
    // Measures the first window of the large text on its own, as the reference for the whole text,
    // which is at least four windows long.
    detectLanguage(std::string_view(large).substr(0, DETECTION_BYTE_LIMIT), &small);
    detectLanguage(large, &whole);
    // Without this check a counter that stayed at zero would pass both comparisons below, since
    // zero equals zero and lies under the limit.
    EXPECT_GT(small.steps, 0u);
    EXPECT_EQ(whole.steps, small.steps);
    EXPECT_LE(whole.steps, 64u * DETECTION_BYTE_LIMIT);
}

// Matches the callback shape the availability functions expect, with the list passed through an
// untyped pointer. The context must point to a vector of string_view, as the cast cannot check it.
// Names are compared whole, so "Markdown" does not match "Markdown (preinstalled)".
bool hasListed(void* context, std::string_view name) {
    const auto* names = static_cast<const std::vector<std::string_view>*>(context);
    return std::find(names->begin(), names->end(), name) != names->end();
}

TEST(Availability, FiltersByTheEditorsList) {
    // Not const, because its address is passed as a plain void pointer, to which a pointer to a
    // const object does not convert. The two Markdown entries carry the editor's own names, which
    // differ from the name the detector gives.
    std::vector<std::string_view> editor = {"C", "Python", "Markdown (preinstalled)",
                                            "Markdown (preinstalled dark mode)"};
    // A listed language passes through with its confidence intact, as the next line checks. One
    // that is not listed, like Rust here, turns into no suggestion, and an empty detection stays
    // empty.
    EXPECT_EQ(availableSuggestion({"Python", 40}, false, hasListed, &editor).name, "Python");
    EXPECT_EQ(availableSuggestion({"Python", 40}, false, hasListed, &editor).confidence, 40);
    EXPECT_EQ(availableSuggestion({"Rust", 40}, false, hasListed, &editor).name, "");
    EXPECT_EQ(availableSuggestion({}, false, hasListed, &editor).name, "");
    // The detector says "Markdown", which is not in the list, so the name has to be translated
    // before the lookup. The boolean chooses which of the two entries is preferred: false gives
    // the first, true the dark mode one.
    EXPECT_EQ(availableSuggestion({"Markdown", 9}, false, hasListed, &editor).name,
              "Markdown (preinstalled)");
    EXPECT_EQ(availableSuggestion({"Markdown", 9}, true, hasListed, &editor).name,
              "Markdown (preinstalled dark mode)");
}

// The boolean is a preference and not a demand: with only one of the two entries listed, that
// entry is returned whichever mode was asked for. A list holding just the bare "Markdown" matches
// neither entry and gives an empty name.
TEST(Availability, MarkdownFallsBackToTheOtherMode) {
    std::vector<std::string_view> lightOnly = {"Markdown (preinstalled)"};
    std::vector<std::string_view> darkOnly = {"Markdown (preinstalled dark mode)"};
    std::vector<std::string_view> neither = {"Markdown"};
    EXPECT_EQ(markdownLanguageName(true, hasListed, &lightOnly), "Markdown (preinstalled)");
    EXPECT_EQ(markdownLanguageName(false, hasListed, &darkOnly),
              "Markdown (preinstalled dark mode)");
    EXPECT_EQ(markdownLanguageName(false, hasListed, &neither), "");
}

} // namespace
} // namespace glyphora
