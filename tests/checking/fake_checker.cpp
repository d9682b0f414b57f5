// A stand-in for the checker program, for the client's tests: it speaks the checker's framing
// but behaves as its arguments say. The first argument is a file that counts its starts; the
// rest are scripts separated by "--", the first for the first start, the second for the
// second, and so on (the last one for every later start). A script's steps, in order:
//   ready        says it is ready
//   unavailable  says it cannot compile
//   answer       reads a request and answers it with one error on line 1 whose message is
//                the request's text
//   fail         reads a request and answers that it failed
//   half         reads a request, writes half of an answer and ends
//   garbage      writes bytes that are not a message
//   wrongid      reads a request and answers another one
//   read         reads a request and does nothing with it
//   stderr TEXT  writes TEXT and a line feed to standard error
//   sleep MS     waits MS milliseconds
//   exit N       ends with status N
// After the last step it waits for the end of its input, then ends with status 0.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {

void write(const std::vector<std::string> &strings, size_t cutAt = std::string::npos)
{
    std::string out = "ZC " + std::to_string(strings.size()) + "\n";
    for (const std::string &s : strings)
        out += std::to_string(s.size()) + "\n" + s;
    std::fwrite(out.data(), 1, std::min(cutAt, out.size()), stdout);
    std::fflush(stdout);
}

bool readLine(std::string &line)
{
    line.clear();
    int c = 0;
    while ((c = std::getchar()) != EOF && c != '\n')
        line += char(c);
    return c != EOF;
}

// The strings of the next request; empty at the end of the input.
std::vector<std::string> readRequest()
{
    std::string line;
    if (!readLine(line) || line.rfind("ZC ", 0) != 0)
        return {};
    std::vector<std::string> strings(std::stoul(line.substr(3)));
    for (std::string &s : strings) {
        if (!readLine(line))
            return {};
        s.resize(std::stoul(line));
        if (std::fread(s.data(), 1, s.size(), stdin) != s.size())
            return {};
    }
    return strings;
}

std::string valueOf(const std::vector<std::string> &request, const std::string &key)
{
    for (size_t i = 2; i + 1 < request.size(); i += 2) {
        if (request[i] == key)
            return request[i + 1];
    }
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    int start = 0;
    {
        std::ifstream counter(argv[1]);
        std::string line;
        while (std::getline(counter, line))
            ++start;
    }
    std::ofstream(argv[1], std::ios::app) << "start\n";

    std::vector<std::vector<std::string>> scripts(1);
    for (int i = 2; i < argc; ++i) {
        if (std::string(argv[i]) == "--")
            scripts.emplace_back();
        else
            scripts.back().push_back(argv[i]);
    }
    const std::vector<std::string> &script = scripts[std::min<size_t>(start, scripts.size() - 1)];
    for (size_t i = 0; i < script.size(); ++i) {
        const std::string &step = script[i];
        const std::string arg = i + 1 < script.size() ? script[i + 1] : "";
        if (step == "ready") {
            write({"ready", "1", "fake"});
        } else if (step == "unavailable") {
            write({"unavailable", "no compiler here"});
        } else if (step == "answer" || step == "fail" || step == "half" || step == "wrongid" ||
                   step == "read") {
            const std::vector<std::string> request = readRequest();
            if (request.size() < 2)
                return 0;
            if (step == "answer")
                write({"diagnostics", request[1], "error", valueOf(request, "file"), "1", "1", "1",
                       "2", valueOf(request, "text")});
            else if (step == "fail")
                write({"failed", request[1], "javac failed"});
            else if (step == "half")
                write({"diagnostics", request[1], "error", "X.java", "1", "1", "1", "2", "cut"},
                      20);
            else if (step == "wrongid")
                write({"diagnostics", request[1] + "0"});
            if (step == "half")
                return 0;
        } else if (step == "garbage") {
            std::fputs("Picked up something\n", stdout);
            std::fflush(stdout);
        } else if (step == "stderr") {
            std::cerr << arg << std::endl;
            ++i;
        } else if (step == "sleep") {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(arg)));
            ++i;
        } else if (step == "exit") {
            return std::stoi(arg);
        }
    }
    while (std::getchar() != EOF) {
    }
    return 0;
}
