// The thread base: starting, stopping with and without a time-out, freeing itself, deleting while it runs,
// and event records handing an answer from one thread to another.
#include "lib/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "lib/event.h"
#include "platform/sync.h"
#include "platform/threads.h"

namespace {

// An upper bound in milliseconds for waits that should succeed. Such a wait ends as soon as its
// event is signalled, so only a failing run spends the whole time.
constexpr DWORD kLong = 10000;

// What a worker reports to its test; owned by the test, so it outlives the worker.
struct Report {
  // Manual-reset and unsignalled at first: once set, an event stays set, so a test that begins
  // waiting after the worker has signalled still gets through.
  HANDLE started = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE destroyed = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  std::atomic<int> runs{0};
  std::atomic<bool> returned{false};
  std::atomic<bool> sawStop{false};
  ~Report() {
    CloseHandle(started);
    CloseHandle(release);
    CloseHandle(destroyed);
  }
};

// Works until stopped, or with ignoresStop until the test releases it.
class Worker : public tqCThread {
 public:
  Worker(Report& report, bool ignoresStop) : report_(report), ignoresStop_(ignoresStop) {}
  // Signals before the base destructor runs. When a running object is deleted, this event can
  // therefore come before the end of the work, which is why the deletion tests look at `returned`
  // instead.
  ~Worker() override { SetEvent(report_.destroyed); }

 protected:
  void Run() override {
    // Copies first: a destructor that waits for the work runs after this class's members are gone.
    Report& report = report_;
    bool ignoresStop = ignoresStop_;
    report.runs.fetch_add(1);
    SetEvent(report.started);
    // The wait of one millisecond is also the pause between two looks at the stop flag. With
    // ignoresStop the flag is not looked at, and only the release event ends the loop.
    while ((ignoresStop || !IsStopRequested()) && WaitForSingleObject(report.release, 1) == WAIT_TIMEOUT) {
    }
    // Stored before `returned`, so whoever reads `returned` as true also finds the final value
    // here.
    report.sawStop = IsStopRequested();
    report.returned = true;
  }

 private:
  Report& report_;
  bool ignoresStop_;
};

}  // namespace

TEST(ThreadObject, StopAndWaitOnANeverStartedThreadAnswersTrueAtOnce) {
  Report report;
  // This worker would ignore a stop, so an infinite wait on real work would hang. That the call
  // below returns shows nothing was started.
  Worker worker(report, true);
  EXPECT_TRUE(worker.StopAndWait(INFINITE));
  EXPECT_FALSE(worker.IsStarted());
  EXPECT_EQ(report.runs.load(), 0);
}

TEST(ThreadObject, StopAndWaitEndsTheWorkAndStaysTrue) {
  Report report;
  Worker worker(report, false);
  worker.Start();
  ASSERT_TRUE(worker.IsStarted());
  // Once this wait is over Run has been entered, so the checks that follow are made against work
  // in progress.
  ASSERT_EQ(WaitForSingleObject(report.started, kLong), WAIT_OBJECT_0);
  EXPECT_FALSE(worker.IsStopRequested());
  EXPECT_TRUE(worker.StopAndWait(kLong));
  EXPECT_TRUE(worker.IsFinished());
  EXPECT_TRUE(report.sawStop.load());
  EXPECT_TRUE(worker.StopAndWait(0)) << "a finished run answers true again";
}

TEST(ThreadObject, AShortTimeOutAnswersFalseAndLeavesTheStopFlagSet) {
  Report report;
  Worker worker(report, true);
  worker.Start();
  ASSERT_EQ(WaitForSingleObject(report.started, kLong), WAIT_OBJECT_0);
  // The worker cannot end before the release event is set, so this times out however the threads
  // are scheduled.
  EXPECT_FALSE(worker.StopAndWait(20));
  EXPECT_TRUE(worker.IsStopRequested());
  EXPECT_FALSE(worker.IsFinished());
  SetEvent(report.release);
  EXPECT_TRUE(worker.StopAndWait(INFINITE));
  EXPECT_TRUE(report.sawStop.load());
}

TEST(ThreadObject, ARestartRunsTheWorkAgainWithTheStopFlagCleared) {
  Report report;
  Worker worker(report, false);
  worker.Start();
  // Nothing waits for the started event here, so the stop may arrive before Run has begun. The
  // count of 2 below still requires that both starts enter Run.
  ASSERT_TRUE(worker.StopAndWait(kLong));
  worker.Start();
  EXPECT_FALSE(worker.IsStopRequested());
  ASSERT_TRUE(worker.StopAndWait(kLong));
  EXPECT_EQ(report.runs.load(), 2);
}

TEST(ThreadObject, AutoDeleteFreesTheObjectWhenTheWorkReturns) {
  Report report;
  auto* worker = new Worker(report, true);
  worker->Start();
  ASSERT_EQ(WaitForSingleObject(report.started, kLong), WAIT_OBJECT_0);
  // From here on the pointer may dangle at any moment. The test looks only at the report, which
  // lives on its own stack.
  worker->StopAndAutoDelete();  // the owner forgets it here
  EXPECT_EQ(WaitForSingleObject(report.destroyed, 20), WAIT_TIMEOUT) << "still working";
  SetEvent(report.release);
  EXPECT_EQ(WaitForSingleObject(report.destroyed, kLong), WAIT_OBJECT_0);
  EXPECT_TRUE(report.returned.load());
}

TEST(ThreadObject, AutoDeleteAfterTheEndOrWithoutAStartFreesAtOnce) {
  Report finished;
  auto* worker = new Worker(finished, false);
  worker->Start();
  ASSERT_EQ(WaitForSingleObject(finished.started, kLong), WAIT_OBJECT_0);
  worker->RequestStop();
  while (!worker->IsFinished()) std::this_thread::yield();
  worker->StopAndAutoDelete();
  // With a time-out of zero the event must be set already, so the object has to be freed inside
  // the call and not later by another thread.
  EXPECT_EQ(WaitForSingleObject(finished.destroyed, 0), WAIT_OBJECT_0);

  Report idle;
  (new Worker(idle, false))->StopAndAutoDelete();
  EXPECT_EQ(WaitForSingleObject(idle.destroyed, 0), WAIT_OBJECT_0);
}

TEST(ThreadObject, DeletingARunningThreadWaitsForItsWork) {
  Report report;
  auto* worker = new Worker(report, false);
  worker->Start();
  ASSERT_EQ(WaitForSingleObject(report.started, kLong), WAIT_OBJECT_0);
  // The worker obeys stop requests and nobody else makes one, so sawStop below shows that the
  // destructor asks for the stop before it waits.
  delete worker;  // no StopAndWait first
  EXPECT_TRUE(report.returned.load()) << "the work ended before the object was freed";
  EXPECT_TRUE(report.sawStop.load());
}

TEST(ThreadObject, DeletingAfterATimedOutStopWaitsForTheWork) {
  Report report;
  auto* worker = new Worker(report, true);
  worker->Start();
  ASSERT_EQ(WaitForSingleObject(report.started, kLong), WAIT_OBJECT_0);
  ASSERT_FALSE(worker->StopAndWait(10));
  // The deletion blocks until the release event is set, and this thread is the one to set it.
  // Deleting here directly would wait for ever.
  HANDLE deleter = CreateThread(
      nullptr, 0,
      [](LPVOID parameter) -> DWORD {
        delete static_cast<Worker*>(parameter);
        return 0;
      },
      worker, 0, nullptr);
  EXPECT_EQ(WaitForSingleObject(deleter, 20), WAIT_TIMEOUT) << "the destructor waits for the work";
  SetEvent(report.release);
  EXPECT_EQ(WaitForSingleObject(deleter, kLong), WAIT_OBJECT_0);
  EXPECT_TRUE(report.returned.load());
  CloseHandle(deleter);
}

TEST(ThreadEventRecord, CarriesTheAnswerToTheWaitingThread) {
  // The first argument is the result until an answer comes, the second chooses the reset mode:
  // zero gives auto-reset, nonzero manual reset.
  tqCEvent record(0, FALSE);
  EXPECT_EQ(record.GetResult(), 0);
  HANDLE answerer = CreateThread(
      nullptr, 0,
      [](LPVOID parameter) -> DWORD {
        static_cast<tqCEvent*>(parameter)->Signal(1);
        return 0;
      },
      &record, 0, nullptr);
  ASSERT_EQ(WaitForSingleObject(record.GetHandle(), kLong), WAIT_OBJECT_0);
  EXPECT_EQ(record.GetResult(), 1);
  EXPECT_EQ(WaitForSingleObject(record.GetHandle(), 0), WAIT_TIMEOUT) << "auto-reset";
  // The record is on this stack and the other thread may still be inside Signal after the event is
  // set, so the thread has to end before the record goes.
  WaitForSingleObject(answerer, kLong);
  CloseHandle(answerer);

  tqCEvent manual(5, 1);
  EXPECT_EQ(manual.GetResult(), 5);
  SetEvent(manual.GetHandle());
  EXPECT_EQ(WaitForSingleObject(manual.GetHandle(), 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(manual.GetHandle(), 0), WAIT_OBJECT_0);
  // Kept because Close sets the member to null. Setting the event through the old value must fail,
  // which shows that the handle itself was closed.
  HANDLE closed = manual.GetHandle();
  manual.Close();
  EXPECT_EQ(manual.GetHandle(), nullptr);
  EXPECT_FALSE(SetEvent(closed));
}
