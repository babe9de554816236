// The route tool: writes the playthrough's input script from the route
// segments, checks that a committed script is current, or writes the script
// that runs one segment alone.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/route/route_script.h"

namespace {

const char* usage =
    "usage: route --map NSUN.DAT [--out FILE | --check FILE] [--shots] ROUTE_FOLDER\n"
    "       route --map NSUN.DAT --alone SEGMENT [--out FILE] [--passcode N] [--shots]\n"
    "--shots adds a shot after each route command, named SEGMENT-LINE.\n"
    "The first writes the playthrough (every *.txt of ROUTE_FOLDER in file-name order), or checks that\n"
    "FILE is what it would write; the second writes the script that runs one segment alone in the game.\n";

const char* header =
    "# The playthrough, written by the route tool from data/route/*.txt: do not edit it, run\n"
    "# scripts/update-playthrough [BUILD_FOLDER] after a change to the route or the floors.\n";

std::string read_text(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

int main(int argc, char** argv) {
  std::string map, out, check, alone, folder;
  route::Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "route: %s needs a value\n%s", a.c_str(), usage);
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--map") map = value();
    else if (a == "--out") out = value();
    else if (a == "--check") check = value();
    else if (a == "--alone") alone = value();
    else if (a == "--passcode") options.passcode = std::stol(value());
    else if (a == "--shots") options.shots = true;
    else if (a == "--help") {
      std::fputs(usage, stdout);
      return 0;
    } else if (!a.empty() && a[0] != '-' && folder.empty()) folder = a;
    else {
      std::fprintf(stderr, "route: unexpected argument \"%s\"\n%s", a.c_str(), usage);
      return 2;
    }
  }
  if (map.empty() || (alone.empty() == folder.empty()) || (!alone.empty() && !check.empty())) {
    std::fputs(usage, stderr);
    return 2;
  }
  try {
    const route::Floors floors = route::read_floors(map);
    std::string text;
    if (!alone.empty()) {
      text = route::segment_alone(route::read_segment(alone), floors, options).script;
    } else {
      const route::Output o = route::playthrough(route::read_route(folder), floors, options);
      for (const std::string& gap : o.bridges) std::fprintf(stderr, "route: bridged by the developer menu: %s\n", gap.c_str());
      text = header + o.script;
    }
    if (!check.empty()) {
      if (read_text(check) == text) return 0;
      std::fprintf(stderr,
                   "route: %s is out of date with the route and the floors: run scripts/update-playthrough "
                   "[BUILD_FOLDER] and commit it\n",
                   check.c_str());
      return 1;
    }
    if (out.empty()) {
      std::fputs(text.c_str(), stdout);
      return 0;
    }
    std::ofstream o(out, std::ios::binary);
    o << text;
    if (!o.flush()) {
      std::fprintf(stderr, "route: cannot write %s\n", out.c_str());
      return 1;
    }
    return 0;
  } catch (const route::RouteError& e) {
    std::fprintf(stderr, "route: %s\n", e.what());
    return 1;
  }
}
