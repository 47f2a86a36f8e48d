/*
 * Runs a remote call only if its arguments fit the declaration. call() looks up the name, lets
 * matches() compare the arguments and then invokes the stored function. The why text may be null
 * and is written only on refusal.
 */
#include "platform/engine/Rpc.h"

namespace engine {

bool RpcTable::matches(const RpcEntry& e, const ValueArray& args, std::string* why) {
    // Checked first, because the loop uses one index for both lists.
    if (args.size() != e.kinds.size()) {
        if (why) *why = "expected " + std::to_string(e.kinds.size()) + " arguments, got " + std::to_string(args.size());
        return false;
    }
    for (size_t i = 0; i < args.size(); ++i) {
        if (e.kinds[i] == Value::Kind::Null) continue;
        // Kinds must be equal; nothing is converted.
        if (args[i].kind() != e.kinds[i]) {
            if (why)
                *why = "argument " + std::to_string(i) + " is " + Value::kindName(args[i].kind()) + ", expected " +
                       Value::kindName(e.kinds[i]);
            return false;
        }
    }
    return true;
}

bool RpcTable::call(const std::string& name, const ValueArray& args, const RpcInfo& info, std::string* why) const {
    const RpcEntry* e = find(name);
    if (!e) {
        if (why) *why = "no remote method " + name;
        return false;
    }
    if (!matches(*e, args, why)) return false;
    e->call(args, info);
    return true;
}

}  // namespace engine
