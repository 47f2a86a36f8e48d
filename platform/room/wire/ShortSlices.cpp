#include "platform/room/wire/ShortSlices.h"

#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>

namespace engine::room {

namespace {
// The system call's argument as the kernel lays it out (the C library offers no wrapper).
struct SchedAttr {
    uint32_t size;
    uint32_t policy;
    uint64_t flags;
    int32_t nice;
    uint32_t priority;
    uint64_t runtime;
    uint64_t deadline;
    uint64_t period;
};
}  // namespace

bool askForShortSlices() {
#ifdef SYS_sched_setattr
    // The normal policy with a requested slice: earlier deadlines for a thread that sleeps often.
    SchedAttr a{};
    a.size = sizeof a;
    a.policy = SCHED_OTHER;
    a.runtime = 100'000;  // ns
    bool sliced = syscall(SYS_sched_setattr, 0, &a, 0) == 0;
#else
    bool sliced = false;
#endif
    // Where the server may (run as a service with the right to), it also goes before the
    // machine's batch work; elsewhere the call fails and changes nothing.
    bool raised = setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), RaisedNice) == 0;
    return sliced || raised;
}

}  // namespace engine::room
