/*
 * Errors are trees of nodes behind a shared pointer: a node is filled first and stored as const
 * afterwards, so copies of an Error can share it. A null pointer means success, and the accessors
 * test for it before they read. The joined flag decides whether the stored causes show through
 * cause() or members(), while is() searches them either way.
 */
#include "base/error.h"

namespace base {

namespace {
const std::string kEmpty;
const std::vector<Error> kNoMembers;
}  // namespace

Error::Error(const ErrorKind& kind) {
  auto node = std::make_shared<Node>();
  node->text = std::string(kind.text);
  // Only the address is kept, so the kind must outlive the Errors made from it.
  node->kind = &kind;
  node_ = std::move(node);
}

Error Error::message(std::string text) {
  Error err;
  auto node = std::make_shared<Node>();
  node->text = std::move(text);
  err.node_ = std::move(node);
  return err;
}

Error Error::wrap(std::string text, Error cause) {
  Error err;
  auto node = std::make_shared<Node>();
  node->text = std::move(text);
  // A successful cause is dropped, yet the result is still a failure carrying the text.
  if (cause.failed()) node->causes.push_back(std::move(cause));
  err.node_ = std::move(node);
  return err;
}

Error Error::wrap(std::string text, std::vector<Error> causes) {
  Error err;
  auto node = std::make_shared<Node>();
  node->text = std::move(text);
  for (auto& c : causes)
    if (c.failed()) node->causes.push_back(std::move(c));
  err.node_ = std::move(node);
  return err;
}

Error Error::join(std::vector<Error> members) {
  auto node = std::make_shared<Node>();
  node->joined = true;
  for (auto& m : members) {
    if (m.ok()) continue;
    // Tests the members kept so far, so a leading success adds no blank line.
    if (!node->causes.empty()) node->text += '\n';
    // The text has to be read before the move below empties m.
    node->text += m.text();
    node->causes.push_back(std::move(m));
  }
  Error err;
  if (!node->causes.empty()) err.node_ = std::move(node);
  return err;
}

const std::string& Error::text() const { return node_ ? node_->text : kEmpty; }

bool Error::is(const ErrorKind& kind) const {
  if (!node_) return false;
  if (node_->kind == &kind) return true;
  for (const auto& c : node_->causes)
    if (c.is(kind)) return true;
  return false;
}

const Error* Error::cause() const {
  if (!node_ || node_->joined || node_->causes.empty()) return nullptr;
  return &node_->causes.front();
}

const std::vector<Error>& Error::members() const {
  if (!node_ || !node_->joined) return kNoMembers;
  return node_->causes;
}

}  // namespace base
