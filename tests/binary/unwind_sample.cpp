// Two functions that save registers, move the stack pointer and call out,
// for the self-check of unwind_coverage.sh. The file is compiled twice into
// one small library, once with unwind tables (namespace covered) and once
// without (namespace bare): the check must name exactly the two bare ones.
namespace GK_UNWIND_SAMPLE_NAMESPACE {

__attribute__((noinline)) long Visit(long* values, long count, long (*visit)(long)) {
  long sum = 0;
  for (long i = 0; i < count; ++i) sum += visit(values[i]) * (i + 1);
  return sum;
}

__attribute__((noinline)) long VisitTwice(long* values, long count, long (*visit)(long)) {
  long local[8] = {};
  for (long i = 0; i < count && i < 8; ++i) local[i] = values[i];
  return Visit(local, count < 8 ? count : 8, visit) + Visit(values, count, visit);
}

}  // namespace GK_UNWIND_SAMPLE_NAMESPACE
