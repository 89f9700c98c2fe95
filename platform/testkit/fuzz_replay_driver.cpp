// Runs the fuzz entry without libFuzzer: every file of the corpus, then a bounded number of
// deterministic mutations of them (bytes flipped, inserted, removed, spans duplicated), so the
// target runs under any compiler and in CI. Usage: <fuzz program> <corpus dir> [iterations]
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void runOne(const QByteArray& input)
{
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.constData()),
                           static_cast<std::size_t>(input.size()));
}

QByteArray mutate(QByteArray input, std::mt19937& random)
{
    static const char interesting[] = "{}[],:\"0-.eE\\ntfalsNIF";
    const int steps = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < steps; ++i) {
        const auto position = input.isEmpty() ? 0 : static_cast<qsizetype>(random() % input.size());
        switch (random() % 5) {
        case 0:
            if (!input.isEmpty()) {
                input[position] = static_cast<char>(random() & 0xFF);
            }
            break;
        case 1:
            input.insert(position, interesting[random() % (sizeof interesting - 1)]);
            break;
        case 2:
            input.remove(position, 1 + static_cast<qsizetype>(random() % 8));
            break;
        case 3: {
            const qsizetype length =
                std::min<qsizetype>(input.size() - position, 1 + random() % 64);
            input.insert(position, input.mid(position, length));
            break;
        }
        default:
            if (!input.isEmpty()) {
                input[position] = interesting[random() % (sizeof interesting - 1)];
            }
            break;
        }
    }
    return input;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <corpus dir> [iterations]\n", argv[0]);
        return 2;
    }
    const long iterations = argc > 2 ? std::atol(argv[2]) : 20000;
    std::vector<QByteArray> corpus;
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly)) {
            corpus.push_back(file.readAll());
        }
    }
    if (corpus.empty()) {
        std::fprintf(stderr, "no corpus in %s\n", argv[1]);
        return 2;
    }
    for (const QByteArray& input : corpus) {
        runOne(input);
    }
    std::mt19937 random(20240305);
    for (long i = 0; i < iterations; ++i) {
        runOne(mutate(corpus[random() % corpus.size()], random));
    }
    std::printf("%zu corpus files and %ld mutations ran without a crash\n", corpus.size(),
                iterations);
    return 0;
}
