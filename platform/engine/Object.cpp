/*
 * Gives each object a rising id and a shared handle, nulled on destruction.
 */
#include "platform/engine/Object.h"

namespace engine {
namespace {
uint64_t nextId = 1;
}

Object::Object() : handle_(std::make_shared<ObjectHandle>()), id_(nextId++) { handle_->ptr = this; }

Object::~Object() { handle_->ptr = nullptr; }

}  // namespace engine
