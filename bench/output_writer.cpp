// Writes the given number of bytes of 80-character lines to standard output, in large
// writes, like a chatty program: the child of the output benchmark.
#include <cstdlib>
#include <string>
#include <unistd.h>

int main(int argc, char **argv)
{
    const long total = argc > 1 ? std::atol(argv[1]) : 1000000;
    std::string line(79, 'x');
    line += '\n';
    std::string block;
    while (block.size() < 65536)
        block += line;
    long written = 0;
    while (written < total) {
        const long n = std::min<long>(long(block.size()), total - written);
        if (::write(1, block.data(), size_t(n)) != n)
            return 1;
        written += n;
    }
    return 0;
}
