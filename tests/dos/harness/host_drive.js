// A folder of the host as a file system of the emulator's Emscripten FS, so
// that a DOS drive mounted on it reads and writes the host's files directly:
// the harness puts files there and reads them back while the machine runs,
// and a file the host refuses to change (chattr +i) is refused to DOS too.
//
// fileSizeLimit, when given, stops any file from growing past that many
// bytes, the way RLIMIT_FSIZE with SIGXFSZ ignored does: the write that
// crosses the limit is cut short at it, and a write at the limit fails.
// mountHostDrive returns the drive's controls while the machine runs:
// setFileSizeLimit changes the limit, as prlimit changes that of a running
// process, and failReads makes every read of one file fail from then on,
// as on a medium taken away, the file itself left as it is.
"use strict";

const fs = require("fs");
const path = require("path");

// Emscripten's errno numbers (WASI's), which its FS layer expects.
const ERRNO = {
    EACCES: 2, EBADF: 8, EEXIST: 20, EFBIG: 22, EINVAL: 28, EIO: 29, EISDIR: 31,
    ENOENT: 44, ENOSPC: 51, ENOTDIR: 54, ENOTEMPTY: 55, EPERM: 63, EROFS: 69,
};
const SEEK_CUR = 1;
const SEEK_END = 2;
const ACCESS_MODE = 3;
const O_WRONLY = 1;
const O_RDWR = 2;
const O_APPEND = 1024;

function createHostDrive(FS, fileSizeLimit) {
    const failingReads = new Set();

    function hostError(error) {
        if (error instanceof FS.ErrnoError) {
            return error;
        }
        return new FS.ErrnoError(ERRNO[error.code] ?? ERRNO.EIO);
    }

    function guarded(operation) {
        return (...args) => {
            try {
                return operation(...args);
            } catch (error) {
                throw hostError(error);
            }
        };
    }

    function hostPath(node) {
        const names = [];
        while (node.parent !== node) {
            names.push(node.name);
            node = node.parent;
        }
        return path.join(node.mount.opts.root, ...names.reverse());
    }

    function attributes(node) {
        const stat = fs.lstatSync(hostPath(node));
        return {
            dev: 1, ino: stat.ino, mode: stat.mode, nlink: stat.nlink, uid: 0, gid: 0, rdev: 0,
            size: stat.size, atime: stat.atime, mtime: stat.mtime, ctime: stat.ctime,
            blksize: 4096, blocks: Math.ceil(stat.size / 4096),
        };
    }

    const nodeOps = {
        getattr: guarded(attributes),
        setattr: guarded((node, attr) => {
            const where = hostPath(node);
            if (attr.mode !== undefined) {
                node.mode = attr.mode;
            }
            if (attr.size !== undefined) {
                fs.truncateSync(where, attr.size);
            }
            if (attr.atime !== undefined || attr.mtime !== undefined) {
                const stat = fs.lstatSync(where);
                fs.utimesSync(where, attr.atime ?? stat.atime, attr.mtime ?? stat.mtime);
            }
        }),
        lookup: guarded((parent, name) => {
            const stat = fs.lstatSync(path.join(hostPath(parent), name));
            return createNode(parent, name, stat.mode);
        }),
        mknod: guarded((parent, name, mode) => {
            const where = path.join(hostPath(parent), name);
            if (FS.isDir(mode)) {
                fs.mkdirSync(where);
            } else {
                fs.closeSync(fs.openSync(where, "wx"));
            }
            return createNode(parent, name, fs.lstatSync(where).mode);
        }),
        rename: guarded((node, newParent, newName) => {
            fs.renameSync(hostPath(node), path.join(hostPath(newParent), newName));
            node.name = newName;
        }),
        unlink: guarded((parent, name) => fs.unlinkSync(path.join(hostPath(parent), name))),
        rmdir: guarded((parent, name) => fs.rmdirSync(path.join(hostPath(parent), name))),
        readdir: guarded((node) => [".", "..", ...fs.readdirSync(hostPath(node))]),
    };

    function openFlags(flags) {
        const access = flags & ACCESS_MODE;
        let hostFlags = access === O_WRONLY ? fs.constants.O_WRONLY
            : access === O_RDWR ? fs.constants.O_RDWR : fs.constants.O_RDONLY;
        if (flags & O_APPEND) {
            hostFlags |= fs.constants.O_APPEND;
        }
        return hostFlags;
    }

    // How many of length bytes written at position stay within the limit.
    function bytesAllowed(position, length) {
        if (fileSizeLimit === undefined || position + length <= fileSizeLimit) {
            return length;
        }
        if (position >= fileSizeLimit) {
            throw new FS.ErrnoError(ERRNO.EFBIG);
        }
        return fileSizeLimit - position;
    }

    const streamOps = {
        open: guarded((stream) => {
            if (FS.isFile(stream.node.mode)) {
                stream.hostFd = fs.openSync(hostPath(stream.node), openFlags(stream.flags));
            }
        }),
        close: guarded((stream) => {
            if (stream.hostFd !== undefined) {
                fs.closeSync(stream.hostFd);
            }
        }),
        read: guarded((stream, buffer, offset, length, position) => {
            if (failingReads.has(path.basename(hostPath(stream.node)).toUpperCase())) {
                throw new FS.ErrnoError(ERRNO.EIO);
            }
            return length === 0 ? 0 : fs.readSync(stream.hostFd, buffer, offset, length, position);
        }),
        write: guarded((stream, buffer, offset, length, position) => {
            if (length === 0) {
                return 0;
            }
            const at = stream.flags & O_APPEND ? fs.fstatSync(stream.hostFd).size : position;
            return fs.writeSync(stream.hostFd, buffer, offset, bytesAllowed(at, length), at);
        }),
        llseek: guarded((stream, offset, whence) => {
            let position = offset;
            if (whence === SEEK_CUR) {
                position += stream.position;
            } else if (whence === SEEK_END && FS.isFile(stream.node.mode)) {
                position += fs.fstatSync(stream.hostFd).size;
            }
            if (position < 0) {
                throw new FS.ErrnoError(ERRNO.EINVAL);
            }
            return position;
        }),
    };

    function createNode(parent, name, mode) {
        if (!FS.isDir(mode) && !FS.isFile(mode)) {
            throw new FS.ErrnoError(ERRNO.EPERM);
        }
        const node = FS.createNode(parent, name, mode);
        node.node_ops = nodeOps;
        node.stream_ops = streamOps;
        return node;
    }

    return {
        mount: (mount) => createNode(null, "/", fs.lstatSync(mount.opts.root).mode),
        controls: {
            setFileSizeLimit: (bytes) => {
                fileSizeLimit = bytes;
            },
            failReads: (name) => {
                failingReads.add(name.toUpperCase());
            },
        },
    };
}

// Mounts the host folder at mountPoint of the emulator's file system.
function mountHostDrive(FS, mountPoint, root, fileSizeLimit) {
    const drive = createHostDrive(FS, fileSizeLimit);
    FS.mkdir(mountPoint);
    FS.mount(drive, { root }, mountPoint);
    return drive.controls;
}

module.exports = { mountHostDrive };
