// Keeps a library target valid while its folders hold only headers.
