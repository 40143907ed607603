// olvane-outsidedb: reads, and where the format allows changes, a database file of
// another program, and writes what it finds to standard output in the form described
// in Answer.h.
//
//   olvane-outsidedb FORMAT tables FILE
//   olvane-outsidedb FORMAT fields FILE TABLE
//   olvane-outsidedb FORMAT rows FILE TABLE            the table's fields, then its records
//   olvane-outsidedb FORMAT update FILE TABLE RECORD [FIELD VALUE]...
//   olvane-outsidedb FORMAT append FILE TABLE [FIELD VALUE]...
//   olvane-outsidedb FORMAT delete FILE TABLE RECORD
//
// FORMAT is access (.mdb, .accdb; read only), dbase (.dbf of dBase and FoxPro) or
// paradox (.db). A dBase or Paradox file is its one table; TABLE is its file name.
// FIELD is a field's position among the table's fields, from 0.
//
// The libraries trust what they read: a damaged file can make them crash, loop or ask
// for gigabytes. So they run here, in a process of their own under a memory limit,
// and the program that starts it puts a time limit on the answer.

#include "Request.h"

#include "common/outsidedb/Answer.h"

#include <glib.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace helper {

void emit(const std::vector<std::string> &record)
{
    // One buffer for every line, so that many records cost no allocation each.
    static std::string line;
    line.clear();
    outsidedb::answer::appendRecordLine(line, record);
    std::fwrite(line.data(), 1, line.size(), stdout);
}

void emitField(const std::string &name, int daoType, int daoSize, int decimals)
{
    emit({"field", name, std::to_string(daoType), std::to_string(daoSize), std::to_string(decimals)});
}

std::string fileNameOf(const std::string &path)
{
    gchar *base = g_path_get_basename(path.c_str());
    std::string name = base;
    g_free(base);
    return name;
}

void emitEnd(std::size_t records)
{
    const std::string line = outsidedb::answer::endLine(records);
    std::fwrite(line.data(), 1, line.size(), stdout);
}

bool writableFile(const std::string &path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && (info.st_mode & S_IWUSR) && access(path.c_str(), W_OK) == 0;
}

void emitRefused(std::string_view reason)
{
    const std::string line = outsidedb::answer::refusedLine(reason);
    std::fwrite(line.data(), 1, line.size(), stdout);
}

void emitDamaged(std::string_view reason)
{
    const std::string line = outsidedb::answer::damagedLine(reason);
    std::fwrite(line.data(), 1, line.size(), stdout);
}

void emitWritten(long long record, const std::vector<std::string> *values)
{
    emit({"written", std::to_string(record)});
    if (values) {
        std::vector<std::string> row{"row", std::to_string(record)};
        row.insert(row.end(), values->begin(), values->end());
        emit(row);
    }
    emitEnd(values ? 2 : 1);
}

std::string countDisagrees(long long claimed, long long held)
{
    return "count " + std::to_string(claimed) + ' ' + std::to_string(held);
}

}  // namespace helper

namespace {

constexpr rlim_t kMemoryLimit = rlim_t(512) * 1024 * 1024;

void limitResources()
{
    rlimit memory{};
    if (getrlimit(RLIMIT_AS, &memory) == 0) {
        memory.rlim_cur = memory.rlim_max = std::min(memory.rlim_max, kMemoryLimit);
        setrlimit(RLIMIT_AS, &memory);
    }
    // Crashing on a damaged file is expected here: no core file for it.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
}

bool parsePosition(const char *text, long long &record)
{
    char *end = nullptr;
    record = std::strtoll(text, &end, 10);
    return *text && end && !*end && record >= 0;
}

// The request of the command line; false when it is not one.
bool parse(int argc, char **argv, helper::Request &request)
{
    if (argc < 4)
        return false;
    request.command = argv[2];
    request.file = argv[3];
    const std::string &c = request.command;
    if (c == "tables")
        return argc == 4;
    if (argc < 5)
        return false;
    request.table = argv[4];
    if (c == "fields" || c == "rows")
        return argc == 5;
    int next = 5;
    if (c == "update" || c == "delete") {
        if (argc < 6 || !parsePosition(argv[5], request.record))
            return false;
        next = 6;
    } else if (c != "append") {
        return false;
    }
    if (c == "delete")
        return argc == 6;
    if ((argc - next) % 2 != 0)
        return false;
    for (int i = next; i < argc; i += 2) {
        long long field = -1;
        if (!parsePosition(argv[i], field))
            return false;
        request.changes.push_back({field, argv[i + 1]});
    }
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    limitResources();
    // Answers of many records go out in writes of a pipe's size, into a pipe made
    // large where it is one: the program reading the answer takes in what came while
    // the rest is being read here.
    static char buffer[64 * 1024];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    fcntl(STDOUT_FILENO, F_SETPIPE_SZ, 1024 * 1024);
    helper::Request request;
    const std::string format = argc > 1 ? argv[1] : "";
    const bool known = format == "access" || format == "dbase" || format == "paradox";
    if (!known || !parse(argc, argv, request)) {
        std::fputs("usage: olvane-outsidedb access|dbase|paradox tables FILE | fields FILE TABLE | rows FILE TABLE\n"
                   "       | update FILE TABLE RECORD [FIELD VALUE]... | append FILE TABLE [FIELD VALUE]...\n"
                   "       | delete FILE TABLE RECORD\n",
                   stderr);
        return 2;
    }
    if (format == "access")
        helper::answerAccess(request);
    else if (format == "dbase")
        helper::answerDbase(request);
    else
        helper::answerParadox(request);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
