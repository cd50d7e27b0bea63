"""Waiting for a condition with a deadline: tests never sleep a fixed time."""

import time


class WaitTimeout(AssertionError):
    """The condition did not hold before the deadline; a test failure."""


def wait_until(condition, timeout=10.0, interval=0.1, what=None):
    """Polls condition() until it returns something truthy and returns that.

    Raises WaitTimeout naming `what` (or the condition) and the last value seen.
    Exceptions from the condition propagate: a broken check is not a slow one.
    """
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            name = what or getattr(condition, "__name__", "condition")
            raise WaitTimeout(f"{name} did not hold within {timeout:g} s (last: {value!r})")
        time.sleep(interval)
