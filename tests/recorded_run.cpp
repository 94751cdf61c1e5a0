#include "tests/recorded_run.h"

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "main/main_program.h"
#include "main/shared.h"
#include "screen/headless.h"

namespace recorded_run {

std::string decode_keys(const std::string& written) {
    std::string keys = written;
    for (char& c : keys) {
        c = c == 'E' ? '\x1b' : c == 'N' ? '\r' : c == '_' ? ' ' : c;
    }
    return keys;
}

Run replay(long long clock_ms, const std::string& keys) {
    headless::reset();
    shared::reset_all();
    headless::set_clock_ms(clock_ms);
    headless::script_keys(decode_keys(keys));
    try {
        main_module();
    } catch (const headless::script_ended&) {
    } catch (const headless::program_ended&) {
    }
    Run run;
    run.clock_ms = clock_ms;
    run.keys = keys;
    run.notations = headless::clipboard_history();
    run.draws = headless::random_draws();
    run.picture = headless::rows(0, 0, 640, 480);
    run.digest = digest(run.picture);
    return run;
}

std::string digest(const std::string& picture) {
    std::uint64_t h = 14695981039346656037ULL;
    for (const char c : picture) {
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

std::string format(const Run& run, const std::string& comment) {
    std::ostringstream out;
    out << "# " << comment << "\n";
    out << "clock_ms " << run.clock_ms << "\n";
    out << "keys " << run.keys << "\n";
    for (const std::string& notation : run.notations) {
        out << "notation " << notation << "\n";
    }
    out << "draws " << run.draws << "\n";
    out << "picture " << run.digest << "\n";
    return out.str();
}

Run parse(const std::string& text) {
    Run run;
    bool clock = false, keys = false, draws = false;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const std::size_t space = line.find(' ');
        const std::string field = line.substr(0, space);
        const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
        if (field == "clock_ms") {
            run.clock_ms = std::stoll(value);
            clock = true;
        } else if (field == "keys") {
            run.keys = value;
            keys = true;
        } else if (field == "notation") {
            run.notations.push_back(value);
        } else if (field == "draws") {
            run.draws = std::stol(value);
            draws = true;
        } else if (field == "picture") {
            run.digest = value;
        } else {
            throw std::runtime_error("unknown field: " + field);
        }
    }
    if (!clock || !keys || !draws || run.digest.size() != 16) {
        throw std::runtime_error("incomplete recorded run");
    }
    return run;
}

}  // namespace recorded_run
