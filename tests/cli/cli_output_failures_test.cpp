// Every verb that writes a file, run as a user runs it, when the file cannot
// be written: under the file-size limit (ulimit -f), onto /dev/full, into a
// FIFO and into a folder that cannot be written. Each ends with its message
// and exit status 1 (never killed by SIGXFSZ, never waiting on the FIFO),
// and the previous file is byte for byte what it was.

#include "cli_runner.h"
#include "core/link/stand_in.h"
#include "core/model/list_file.h"
#include "core/model/model_test_support.h"
#include "core/model/sample_list.h"
#include "core/text/catalogue.h"
#include "core/ui/recording_prompter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <functional>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace cf {
namespace {

constexpr uid_t kNobody = 65534;

struct Ended {
    int status = -1; // exit status; -1 when killed
    int signal = 0;  // the signal that ended it
    bool blocked = false;
    std::string out, err;
};

struct Limits {
    rlim_t fileSize = RLIM_INFINITY;
    bool unprivileged = false; // without root's power over file permissions
};

// Runs the real binary with its output on pipes (which the size limit does
// not touch); one that has not ended after a few seconds is killed and
// counts as blocked.
Ended runCliProcess(const std::vector<std::string>& args, const std::string& dataHome,
                    Limits limits) {
    int out[2], err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0)
        return {};
    const std::string binary = test::cliBinary();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        for (int fd : {out[0], out[1], err[0], err[1]})
            ::close(fd);
        ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        if (limits.fileSize != RLIM_INFINITY) {
            rlimit r{};
            ::getrlimit(RLIMIT_FSIZE, &r);
            r.rlim_cur = limits.fileSize;
            ::setrlimit(RLIMIT_FSIZE, &r);
        }
        if (limits.unprivileged && ::geteuid() == 0 &&
            (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(126);
        std::vector<char*> argv{const_cast<char*>(binary.c_str())};
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(binary.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    Ended run;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    int open = 2;
    while (open > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            run.blocked = true;
            ::kill(pid, SIGKILL);
            break;
        }
        if (::poll(fds, 2, static_cast<int>(left.count())) < 0)
            break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char buf[4096];
            const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                sinks[i]->append(buf, static_cast<std::size_t>(n));
            } else {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd& p : fds)
        if (p.fd >= 0)
            ::close(p.fd);
    int wstatus = 0;
    if (pid > 0 && ::waitpid(pid, &wstatus, 0) == pid) {
        if (WIFEXITED(wstatus))
            run.status = WEXITSTATUS(wstatus);
        else if (WIFSIGNALED(wstatus))
            run.signal = WTERMSIG(wstatus);
    }
    return run;
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        ::closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string message(int id) {
    return std::string(text(Lang::English, id));
}

enum class Trouble { SizeLimit, DevFull, Fifo, ReadOnlyFolder };

const char* nameOf(Trouble t) {
    switch (t) {
    case Trouble::SizeLimit:
        return "ulimit -f";
    case Trouble::DevFull:
        return "/dev/full";
    case Trouble::Fifo:
        return "FIFO";
    case Trouble::ReadOnlyFolder:
        return "read-only folder";
    }
    return "?";
}

// Smaller than any file the verbs write, larger than the previous file.
constexpr rlim_t kSizeLimit = 100;
const std::vector<std::uint8_t> kPrevious{'p', 'r', 'e', 'v', 'i', 'o', 'u', 's'};

class CliOutputFailures : public ::testing::Test {
protected:
    void SetUp() override {
        // The unprivileged runs must reach the inputs.
        ASSERT_EQ(::chmod(tmp.path().c_str(), 0755), 0);
        ChannelStore sample;
        loadIntoStore(sample, makeSampleList());
        RecordingPrompter p;
        ASSERT_TRUE(done(writeListFile(sample, list, p)));
        const TransponderRecord& t0 = sample.mainList->transponders[0];
        std::vector<std::uint8_t> dvbBytes;
        auto record = [&](const char* name, unsigned freq, unsigned type) {
            std::vector<std::uint8_t> r(64, 0);
            std::copy_n("DVSO", 4, r.begin());
            r[8] = static_cast<std::uint8_t>(freq >> 8);
            r[9] = static_cast<std::uint8_t>(freq);
            r[27] = static_cast<std::uint8_t>(type);
            std::copy_n(name, std::strlen(name), r.begin() + 32);
            dvbBytes.insert(dvbBytes.end(), r.begin(), r.end());
        };
        record("Group", 0, 0);
        record("Imported", t0.frequency(), 1);
        test::writeBytes(dvb, dvbBytes);
        std::vector<std::uint8_t> page(1024, 0x20);
        for (std::size_t i = 40; i < page.size(); ++i)
            page[i] = static_cast<std::uint8_t>(0x20 + i % 90);
        test::writeBytes(ttx, page);
        for (const std::string& f : {list, dvb, ttx})
            ASSERT_EQ(::chmod(f.c_str(), 0644), 0);
    }

    // A folder of its own for one case, holding the previous OUT (or, for
    // /dev/full and the FIFO, what stands in its place).
    std::string caseFolder(Trouble t, const std::string& outName) {
        const std::string folder = tmp.file("case" + std::to_string(cases_++));
        EXPECT_EQ(::mkdir(folder.c_str(), 0755), 0);
        const std::string out = folder + "/" + outName;
        switch (t) {
        case Trouble::DevFull:
            EXPECT_EQ(::symlink("/dev/full", out.c_str()), 0);
            break;
        case Trouble::Fifo:
            EXPECT_EQ(::mkfifo(out.c_str(), 0600), 0);
            break;
        case Trouble::SizeLimit:
        case Trouble::ReadOnlyFolder:
            test::writeBytes(out, kPrevious);
            if (::geteuid() == 0) {
                EXPECT_EQ(::chown(out.c_str(), kNobody, kNobody), 0);
            }
            EXPECT_EQ(::chmod(out.c_str(), 0644), 0);
            break;
        }
        if (t == Trouble::ReadOnlyFolder) {
            EXPECT_EQ(::chmod(folder.c_str(), 0555), 0);
        }
        return folder;
    }

    Ended run(const std::vector<std::string>& args, Trouble t) {
        Limits limits;
        if (t == Trouble::SizeLimit)
            limits.fileSize = kSizeLimit;
        limits.unprivileged = t == Trouble::ReadOnlyFolder;
        return runCliProcess(args, tmp.file(".data"), limits);
    }

    // What a failed write leaves: its message, exit status 1, and the
    // previous file (or what stood in its place) untouched, alone.
    void expectKept(const Ended& r, Trouble t, const std::string& folder,
                    const std::string& outName, int messageId) {
        EXPECT_FALSE(r.blocked) << "waited on the FIFO";
        EXPECT_EQ(r.signal, 0) << "killed by signal " << r.signal;
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find(message(messageId)), std::string::npos) << r.err;
        const std::string out = folder + "/" + outName;
        struct stat st {};
        ASSERT_EQ(::lstat(out.c_str(), &st), 0);
        if (t == Trouble::DevFull) {
            EXPECT_TRUE(S_ISLNK(st.st_mode));
        } else if (t == Trouble::Fifo) {
            EXPECT_TRUE(S_ISFIFO(st.st_mode));
        } else {
            EXPECT_EQ(test::readBytes(out), kPrevious);
        }
        EXPECT_EQ(namesIn(folder), std::vector<std::string>{outName}) << "no leftovers";
    }

    test::TempDir tmp;
    const std::string list = tmp.file("sample.cxf");
    const std::string dvb = tmp.file("in.dvb");
    const std::string ttx = tmp.file("page.ttx");

private:
    int cases_ = 0;
};

TEST_F(CliOutputFailures, FileVerbsKeepThePreviousFileAndSayWhy) {
    struct Verb {
        const char* what;
        std::string outName;
        std::function<std::vector<std::string>(const std::string&)> args;
    };
    const Verb verbs[] = {
        {"convert", "out.cxf",
         [&](const std::string& o) -> std::vector<std::string> {
             return {"convert", list, o};
         }},
        {"import-dvb", "out.cxf",
         [&](const std::string& o) -> std::vector<std::string> {
             return {"import-dvb", list, dvb, o};
         }},
        {"sort", "out.cxf",
         [&](const std::string& o) -> std::vector<std::string> {
             return {"sort", list, o, "--key", "name"};
         }},
        {"compact", "out.cxf",
         [&](const std::string& o) -> std::vector<std::string> {
             return {"compact", list, o};
         }},
        {"export text", "out.txt",
         [&](const std::string& o) -> std::vector<std::string> {
             return {"export", list, o};
         }},
        {"export CSV", "out.csv",
         [&](const std::string& o) -> std::vector<std::string> {
             return {"export", list, o};
         }},
        {"print", "out.pdf",
         [&](const std::string& o) -> std::vector<std::string> {
             return {"print", list, o};
         }},
        {"ttx-render text", "page.txt",
         [&](const std::string& o) -> std::vector<std::string> {
             return {"ttx-render", ttx, o};
         }},
        {"ttx-render bitmap", "page.bmp",
         [&](const std::string& o) -> std::vector<std::string> {
             return {"ttx-render", ttx, o};
         }},
        {"ttx-render PNG", "page.png",
         [&](const std::string& o) -> std::vector<std::string> {
             return {"ttx-render", ttx, o};
         }},
    };
    for (const Verb& v : verbs) {
        for (const Trouble t :
             {Trouble::SizeLimit, Trouble::DevFull, Trouble::Fifo, Trouble::ReadOnlyFolder}) {
            SCOPED_TRACE(std::string(v.what) + ", " + nameOf(t));
            const std::string folder = caseFolder(t, v.outName);
            const Ended r = run(v.args(folder + "/" + v.outName), t);
            expectKept(r, t, folder, v.outName, t == Trouble::SizeLimit ? 107 : 106);
        }
    }
}

// The box verbs under the size limit: the box's work is done or refused as
// its rule says, the file is not written, and every run ends with a message.
TEST_F(CliOutputFailures, BoxVerbsUnderTheSizeLimit) {
    boxsim::BoxSimOptions o;
    o.teletextMode = 2;
    test::StandIn standIn(o);
    ASSERT_TRUE(standIn.started());
    const std::string port = standIn.box().slavePath();
    struct Verb {
        const char* what;
        std::string outName;
        std::vector<std::string> args; // OUT follows
    };
    const Verb verbs[] = {
        {"download", "out.cxf", {"download"}},
        {"settings-read", "box.dss", {"settings-read"}},
        {"teletext page", "page.ttx", {"teletext", "123"}},
        {"teletext PNG", "page.png", {"teletext", "123"}},
    };
    for (const Verb& v : verbs) {
        SCOPED_TRACE(v.what);
        const std::string folder = caseFolder(Trouble::SizeLimit, v.outName);
        std::vector<std::string> args{"--port", port};
        args.insert(args.end(), v.args.begin(), v.args.end());
        args.push_back(folder + "/" + v.outName);
        expectKept(run(args, Trouble::SizeLimit), Trouble::SizeLimit, folder, v.outName, 107);
    }

    // The backup an upload makes first cannot be written: nothing is sent.
    const Ended upload = run({"--port", port, "upload", list}, Trouble::SizeLimit);
    EXPECT_EQ(upload.signal, 0);
    EXPECT_EQ(upload.status, 1) << upload.err;
    EXPECT_NE(upload.err.find(message(107)), std::string::npos) << upload.err;
    EXPECT_EQ(standIn.box().storeCount(), 0);
    EXPECT_EQ(namesIn(tmp.file(".data/Chanforge/backups")), std::vector<std::string>{});

    // The trace's heading fits, the rest does not: the command does its work
    // and then says the trace is incomplete.
    const std::string trace = tmp.file("trace.txt");
    const Ended traced = runCliProcess({"--port", port, "--trace", trace, "version"},
                                       tmp.file(".data"), Limits{200, false});
    EXPECT_EQ(traced.signal, 0);
    EXPECT_EQ(traced.status, 0) << traced.err;
    EXPECT_FALSE(traced.out.empty());
    EXPECT_NE(traced.err.find(substitute1(text(Lang::English, 61615), trace)), std::string::npos)
        << traced.err;
    EXPECT_EQ(test::readBytes(trace).size(), 200u);
}

// A trace into a FIFO or onto a device would block or go nowhere: refused
// before the box is asked anything.
TEST_F(CliOutputFailures, TraceRefusesWhatIsNoFile) {
    for (const Trouble t : {Trouble::DevFull, Trouble::Fifo}) {
        SCOPED_TRACE(nameOf(t));
        const std::string folder = caseFolder(t, "trace.txt");
        const std::string trace = folder + "/trace.txt";
        const Ended r = run({"--port", "/nonexistent/tty", "--trace", trace, "version"}, t);
        EXPECT_FALSE(r.blocked);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find(substitute1(text(Lang::English, 61611), trace)), std::string::npos)
            << r.err;
    }
}

} // namespace
} // namespace cf
